/*
 * Turns the cells of a budget worksheet into BudgetSheetRow records and refuses the whole sheet at
 * the first cell that does not convert. ReadBudgetSheet opens the workbook and hands its active
 * sheet to BudgetSheetRows, which walks the rows and sends the cells through CellText, CellNumber
 * or CellDate according to their column. The last two answer nullopt for a value they cannot
 * convert, and BudgetSheetRows turns that into a Refusal naming the file and row.
 */
#include "workflow/logic/BudgetSheet.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <cmath>
#include <optional>

#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "office/SpreadsheetReader.h"
#include "office/XlsxWriter.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

constexpr int kBudgetSheetColumns = 13;   // A to M
const QString kCannotOpen = u"无法打开文件,请确定文件存在或文件已关闭"_s;

// Text is trimmed, so a cell holding only blanks counts as empty in the isEmpty tests further
// down. A date-time cell loses its time of day.
QString CellText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return NumberText(v.toDouble());
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(Qt::ISODate);
    return v.toString().trimmed();
}

// A numeric cell counts only when it is finite, and a Boolean is turned away before the text route
// can try to read it as a figure.
std::optional<double> CellNumber(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
        const double d = v.toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (v.typeId() == QMetaType::Bool)
        return std::nullopt;
    return FigureIn(v.toString());
}

// A date cell, its day number (days since 1899-12-30), or a date typed as "YYYY-MM-DD".
std::optional<QString> CellDate(const QVariant &v)
{
    // An empty cell gives an empty string, not nullopt: the caller stores the first as "no date"
    // and refuses the file on the second.
    if (!v.isValid() || v.isNull() || CellText(v).isEmpty())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(Qt::ISODate);
    const QDate typed = QDate::fromString(v.toString().trimmed(), Qt::ISODate);
    if (typed.isValid())
        return typed.toString(Qt::ISODate);
    const std::optional<double> days = CellNumber(v);
    // The bounds keep the result between 1899-12-31 (day 1) and a four-digit year. A fraction is
    // the time of day and is cut off: 45292.75 becomes 45292, which is 2024-01-01.
    if (!days || *days < 1 || *days > 2958465)   // 9999-12-31
        return std::nullopt;
    return QDate(1899, 12, 30).addDays(qint64(std::floor(*days))).toString(Qt::ISODate);
}

}  // namespace

QList<BudgetSheetRow> BudgetSheetRows(const office::SheetData &sheet, const QString &fileName)
{
    QList<BudgetSheetRow> rows;
    // Index 0 is the heading row, and messages use r + 1 to give the row number the user sees in
    // the spreadsheet.
    for (int r = 1; r < sheet.rowCount(); ++r) {
        // a formula cell read without its result would stage an empty text or a zero amount
        for (int col = 0; col < kBudgetSheetColumns; ++col)
            if (sheet.formulas.contains({r, col}) && !sheet.cell(r, col).isValid())
                throw Refusal(u"文件%1第%2行%3列是公式，但文件中没有保存其计算结果，请在Excel中打开并保存后再上传。"_s.arg(
                    fileName, QString::number(r + 1), office::ExcelColName(col + 1)));
        // This must follow the formula check: a formula in column A without a stored result would
        // otherwise look empty and silently end the data there.
        if (CellText(sheet.cell(r, 0)).isEmpty())
            break;
        // Tested before the row is added, so exactly kMaxBudgetSheetRows rows pass and the next
        // one refuses the file.
        if (rows.size() >= kMaxBudgetSheetRows)
            throw Refusal(u"文件的数据行超过%1行，不能上传：%2"_s.arg(QString::number(kMaxBudgetSheetRows), fileName));
        const auto text = [&](int col) { return CellText(sheet.cell(r, col)); };
        BudgetSheetRow row;
        row.kind = text(1);
        row.subject = text(2);
        row.goods = text(3);
        row.item = text(4);
        row.year = text(5);
        row.unit = text(6);
        const QVariant amount = sheet.cell(r, 7);
        // A blank amount means 0; only a cell with content can fail the conversion.
        if (CellText(amount).isEmpty()) {
            row.amount = 0;
        } else {
            const std::optional<double> figure = CellNumber(amount);
            if (!figure)
                throw Refusal(u"文件%1第%2行的金额（H列）不是数字：%3"_s.arg(fileName, QString::number(r + 1), CellText(amount)));
            row.amount = *figure;
        }
        const std::optional<QString> date = CellDate(sheet.cell(r, 9));
        if (!date)
            throw Refusal(u"文件%1第%2行的日期（J列）不是有效日期：%3"_s.arg(fileName, QString::number(r + 1), text(9)));
        row.date = *date;
        row.state = text(8);
        row.owner = text(10);
        row.reviewer = text(11);
        row.memo = text(12);
        rows << row;
    }
    return rows;
}

QList<BudgetSheetRow> ReadBudgetSheet(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    try {
        // a spreadsheet program computed the formulas when it saved the file
        const auto reader = office::SpreadsheetReader::open(path, office::FormulaCells::StoredValue);
        if (reader->sheetNames().isEmpty())
            throw Refusal(kCannotOpen + u"："_s + fileName);
        return BudgetSheetRows(reader->sheet(reader->activeSheet()), fileName);
    } catch (const office::OfficeError &e) {
        throw Refusal(kCannotOpen + u"："_s + fileName + u"\n"_s + e.message());
    }
}

}  // namespace quorin::workflow
