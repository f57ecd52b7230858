/*
 * Builds the whole workbook from one static table of sheets and writes it through an XlsxWriter.
 * Each run lays out all the sheets with title, headings and column widths; the one sheet named by
 * the fill is also made active and receives captions, framed blanks and cells, in that order. Rows
 * and columns arrive counted from 1 and are lowered by one at the writer calls. The same table
 * yields the list of sheet names, against which the fill is checked before the writer exists.
 */
#include "financereports/logic/InventoryWorkbook.h"

#include <optional>

#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "office/XlsxWriter.h"

namespace quorin::financereports {

namespace {

using namespace Qt::StringLiterals;
using office::CellStyle;
using office::XlsxWriter;

// A sheet of the workbook: its title over its columns and, for the composite query's sheets, the
// column headings of row 5.
struct InventorySheet {
    const char *name;
    const char16_t *title;
    // Counted from 1, and it steers the layout: the title is merged over columns 1 to this one,
    // and setPage gets true from 9 columns up, so "3-1" (9) differs from "3-4" (8).
    int lastColumn;
    QList<const char16_t *> headings = {};
};

// Counted from 1 like the fill's keys; the writer is given 4.
constexpr int kHeadingRow = 5;

const QList<InventorySheet> &Sheets()
{
    static const QList<InventorySheet> sheets{
        {"1-1", u"单位账户开设及资金情况表", 7,
         {u"序号", u"帐户名称", u"开户行", u"帐号", u"资金情况", u"是否定期存款", u"定期存款情况"}},
        {"1-4", u"单位资产出租出借情况表", 14,
         {u"序号", u"项目名称", u"类型", u"资产分类号", u"资产名称", u"型号", u"数量", u"价值", u"是否报经",
          u"是否合同", u"应收额", u"实收额", u"对应单位", u"备注"}},
        {"3-1", u"单位经济合同情况表", 9,
         {u"序号", u"项目名称", u"合同对应单位", u"合同类型", u"合同期限", u"合同价值", u"是否报经", u"情况",
          u"备注"}},
        {"3-2", u"收入支出表", 6},
        {"3-3", u"利润表", 8},
        {"3-4", u"企业负债表", 8},
        {"3-5", u"现金流量表", 8},
        {"4-1", u"机构人员情况表", 13},
        {"4-2", u"行政资产负债表", 8},
        {"4-3", u"事业单位资产负债表", 8},
        {"jb1", u"购置预算表", 18},
        {"jb2", u"收益情况表", 17},
    };
    return sheets;
}

// A text that FigureIn reads as a figure goes in as a number unless asText is set, which keeps
// digits as text. An empty text still writes a blank, so that the cell carries its style and a
// frame has no gap.
void WriteCell(XlsxWriter &book, int ws, int row, int column, const InventoryCell &cell, office::CellStyles style)
{
    if (!cell.asText) {
        if (const std::optional<double> figure = FigureIn(cell.text)) {
            book.writeNumber(ws, row - 1, column - 1, *figure, style);
            return;
        }
    }
    if (cell.text.isEmpty())
        book.writeBlank(ws, row - 1, column - 1, style);
    else
        book.writeString(ws, row - 1, column - 1, cell.text, style);
}

}  // namespace

QString InventoryWorkbookName()
{
    return u"清查报表"_s;
}

QStringList InventoryWorkbookSheets()
{
    QStringList names;
    for (const InventorySheet &s : Sheets())
        names << QString::fromLatin1(s.name);
    return names;
}

void WriteInventoryWorkbook(const QString &path, const InventorySheetFill &fill)
{
    // An empty name passes this check and matches no sheet in the loop, which leaves every sheet
    // with its layout alone.
    if (!fill.sheet.isEmpty() && !InventoryWorkbookSheets().contains(fill.sheet))
        throw Refusal(u"工作簿“%1”中没有工作表“%2”。"_s.arg(InventoryWorkbookName(), fill.sheet));
    XlsxWriter book(path);
    for (const InventorySheet &sheet : Sheets()) {
        const int ws = book.addSheet(QString::fromLatin1(sheet.name));
        book.setPage(ws, XlsxWriter::Paper::A4, sheet.lastColumn > 8);
        book.mergeRange(ws, 0, 0, 0, sheet.lastColumn - 1, QString::fromUtf16(sheet.title),
                        CellStyle::Bold | CellStyle::Center);
        for (int c = 0; c < sheet.headings.size(); ++c)
            book.writeString(ws, kHeadingRow - 1, c, QString::fromUtf16(sheet.headings.at(c)),
                             CellStyle::Center | CellStyle::Border);
        // a query sheet's first column numbers its rows; a report set's holds its item names
        const bool numbered = !sheet.headings.isEmpty();
        for (int c = 0; c < sheet.lastColumn; ++c)
            book.setColumnWidth(ws, c, c == 0 ? (numbered ? 6 : 28) : 14);
        // The sheets that are not being filled end here, with their title, headings and widths.
        if (QLatin1String(sheet.name) != fill.sheet)
            continue;
        book.activateSheet(ws);
        // Takes positions counted from 1. A borderLastRow of 0 makes it false everywhere, whatever
        // the other two bounds hold.
        const auto bordered = [&](int row, int column) {
            return fill.borderLastRow > 0 && row >= fill.borderFirstRow && row <= fill.borderLastRow && column >= 1 &&
                   column <= fill.borderLastColumn;
        };
        const office::CellStyles framed = CellStyle::Border | CellStyle::Wrap | CellStyle::Small;
        for (auto it = fill.captions.begin(); it != fill.captions.end(); ++it) {
            // On "1-1" with its 7 headings a caption at (5, 3) is dropped and one at (5, 8) is
            // written. A report set's sheet has no headings, so its captions in row 5 all go in.
            if (it.key().first == kHeadingRow && it.key().second <= sheet.headings.size())
                continue;   // the sheet's own heading stands there
            const office::CellStyles style = bordered(it.key().first, it.key().second) ? framed : CellStyle::Plain;
            book.writeString(ws, it.key().first - 1, it.key().second - 1, it.value(), style);
        }
        // Closes the frame: positions in the bordered range that have neither a cell, a caption
        // nor a heading get a framed blank. Headings are left out because they were already
        // written with their own style.
        for (int row = fill.borderFirstRow; fill.borderLastRow > 0 && row <= fill.borderLastRow; ++row)
            for (int column = 1; column <= fill.borderLastColumn; ++column) {
                const auto cell = fill.cells.constFind({row, column});
                if (cell == fill.cells.constEnd() && !fill.captions.contains({row, column}) &&
                    !(row == kHeadingRow && column <= sheet.headings.size()))
                    book.writeBlank(ws, row - 1, column - 1, framed);
            }
        for (auto it = fill.cells.begin(); it != fill.cells.end(); ++it)
            WriteCell(book, ws, it.key().first, it.key().second, it.value(),
                      bordered(it.key().first, it.key().second) ? framed : CellStyle::Plain);
    }
    book.save();
}

}  // namespace quorin::financereports
