/*
 * Lays out the prints for assets taken off the books: a table with one line per disposal, and a
 * slip for each write-off. DisposalDetailTable describes its columns in a TableDesign and leaves
 * the layout to tableReport, while WriteOffSlips draws one slip element by element into the detail
 * band, which is repeated for each data row. Both take their variable captions from a design
 * struct and their values from row structs. ItemWriteOffDesign and WriteOffSlipsOfRows prepare the
 * design and the slips that are then handed to WriteOffSlips.
 */
#include "assets/common/logic/DisposalPrints.h"

#include <QRegularExpression>

#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"
#include "core/util/Gbk.h"

namespace quorin::assets {

namespace {

using report::Element;

// The leading four-digit year of a date text.
std::optional<int> leadingYear(const QString &date)
{
    // The pattern is anchored and the text trimmed first, so "2015-06-01" gives 2015 and
    // "15-06-01" gives nothing. Being static, the expression is built once for all calls.
    static const QRegularExpression year(QStringLiteral("^\\d{4}"));
    const QRegularExpressionMatch m = year.match(date.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured().toInt();
}

report::TableColumn disposalDetailColumn(const QString &caption, const QString &field, double width,
                                         Qt::Alignment alignment = Qt::AlignLeft, int decimals = -1, bool total = false)
{
    report::TableColumn c = report::tableColumn(caption, field, width, alignment, decimals);
    c.total = total;
    return c;
}

constexpr double kSlipCaptionWidth = 30;
constexpr double kSlipRow = 9;

}  // namespace

// A result of 0 means both dates lie in the same year, which is different from no result; 2023
// less 2015 gives 8. The second parameter is a text, which keeps this overload apart from the one
// that takes a QDate and returns a text.
std::optional<int> YearsInUse(const QString &disposalDate, const QString &acquired)
{
    const std::optional<int> disposed = leadingYear(disposalDate);
    const std::optional<int> bought = leadingYear(acquired);
    if (!disposed || !bought)
        return std::nullopt;
    return *disposed - *bought;
}

QString DepartmentNameOfText(const QString &officeText)
{
    // mid(6) gives an empty text when nothing follows the separator. The cut to 50 bytes comes
    // before trimming, so leading spaces count towards it; a Chinese character takes two bytes in
    // GBK, so up to 25 of them fit.
    return GbkLeft(officeText.mid(6), 50).trimmed();
}

report::LaidOutDocument DisposalDetailTable(const DisposalDetailDesign &design, const QList<DisposalDetailRow> &rows)
{
    const Qt::Alignment right = Qt::AlignRight;
    report::TableDesign table;
    table.title = QStringLiteral("行政事业单位国有资产处置情况明细表");
    table.unitLeft = QStringLiteral("编制单位：") + design.unitName;
    table.unitRight = QStringLiteral("计量单位：平方米、台（件）、元");
    table.titleOnEveryPage = true;
    table.paper.orientation = QPageLayout::Landscape;
    table.fontSize = 8;
    table.headerRowHeight = 10;
    table.totalCaption = QStringLiteral("合   计");
    table.footerCenter = QStringLiteral("第{page}页");
    // The sixteen widths add up to 277, so widening one column means narrowing another. The value
    // column carries no total, since it may show unit prices, whose sum would mean nothing; the
    // book value beside it is totalled instead.
    table.columns = {
        disposalDetailColumn(QStringLiteral("资产类别"), QStringLiteral("assetclass"), 18),
        disposalDetailColumn(QStringLiteral("资产编号"), QStringLiteral("code"), 20),
        disposalDetailColumn(QStringLiteral("名 称"), QStringLiteral("name"), 28),
        disposalDetailColumn(design.acquiredCaption, QStringLiteral("acquired"), 18),
        disposalDetailColumn(QStringLiteral("已使用年限"), QStringLiteral("yearsused"), 12, Qt::AlignHCenter),
        disposalDetailColumn(QStringLiteral("使用部门"), QStringLiteral("department"), 20),
        disposalDetailColumn(QStringLiteral("领管员"), QStringLiteral("keeper"), 14),
        disposalDetailColumn(design.quantityCaption, QStringLiteral("quantity"), 16, right, -1, true),
        disposalDetailColumn(design.valueCaption, QStringLiteral("value"), 18, right, 2),
        disposalDetailColumn(QStringLiteral("帐面价值"), QStringLiteral("total"), 18, right, 2, true),
        disposalDetailColumn(QStringLiteral("评估金额"), QStringLiteral("pgje"), 16, right, 2, true),
        disposalDetailColumn(QStringLiteral("处置金额"), QStringLiteral("czje"), 16, right, 2, true),
        disposalDetailColumn(QStringLiteral("处置方式"), QStringLiteral("manner"), 12),
        disposalDetailColumn(QStringLiteral("批准机关"), QStringLiteral("authority"), 14),
        disposalDetailColumn(QStringLiteral("批准文号"), QStringLiteral("fileno"), 16),
        disposalDetailColumn(QStringLiteral("备    注"), QStringLiteral("abstract"), 21),
    };

    report::ReportTable data({QStringLiteral("assetclass"), QStringLiteral("code"), QStringLiteral("name"),
                              QStringLiteral("acquired"), QStringLiteral("yearsused"), QStringLiteral("department"),
                              QStringLiteral("keeper"), QStringLiteral("quantity"), QStringLiteral("value"),
                              QStringLiteral("total"), QStringLiteral("pgje"), QStringLiteral("czje"), QStringLiteral("manner"),
                              QStringLiteral("authority"), QStringLiteral("fileno"), QStringLiteral("abstract")});
    for (const DisposalDetailRow &r : rows) {
        // The cells follow the order of the names above. An unknown number of years becomes an
        // empty variant rather than 0, and the value column takes the total when the row has no
        // unit price. DisposalDetailRow has no approving authority, so an empty text holds that
        // place and keeps the file number and the remark under their own names.
        data.appendRow({r.assetClass, r.code, r.name, r.acquired, r.yearsUsed ? QVariant(*r.yearsUsed) : QVariant(),
                        r.department, r.keeper, r.quantity, r.unitPrice.value_or(r.total), r.total, r.pgje, r.czje, r.manner, QString(), r.fileno,
                        r.abstract});
    }
    return report::layoutReport(report::tableReport(table), data);
}

report::LaidOutDocument WriteOffSlips(const WriteOffDesign &design, const QList<WriteOffSlip> &slips)
{
    report::ReportLayout layout;
    layout.name = design.title;
    const double width = layout.paper.contentWidth();
    const double half = width / 2;
    // A reference, so that each add goes into the layout's own detail band. Labels are the same on
    // each slip, while dbField elements take the value of the current data row.
    report::Band &slip = layout.detail;
    // The title is a field and not a label, because slips of different units can stand in one
    // document, each under its own title.
    slip.add(Element::dbField(QRectF(0, 0, width, 12), QStringLiteral("title")).withFont(16, true).aligned(Qt::AlignCenter));
    slip.add(Element::label(QRectF(0, 13, 22, 7), QStringLiteral("使用单位：")).withFont(10));
    slip.add(Element::dbField(QRectF(22, 13, half - 22, 7), QStringLiteral("account")).withFont(10));
    slip.add(Element::label(QRectF(half, 13, 14, 7), QStringLiteral("时间：")).withFont(10));
    slip.add(Element::dbField(QRectF(half + 14, 13, half - 14, 7), QStringLiteral("date")).withFont(10));

    // the ruled grid: captions with their values, the pairs of a line sharing its width (a value
    // alone spans the line)
    struct SlipCell {
        QString caption, field;
        int decimals = -1;
    };
    const SlipCell total{design.totalCaption, QStringLiteral("total"), 2};
    QList<QList<SlipCell>> lines{
        {{design.codeCaption, QStringLiteral("code")}, {QStringLiteral("分类号"), QStringLiteral("classifyno")}},
        {{design.nameCaption, QStringLiteral("name")}, {QStringLiteral("规格型号"), QStringLiteral("specify")}},
        {{design.quantityCaption, QStringLiteral("quantity")}, {QStringLiteral("单位"), QStringLiteral("unit")}},
    };
    // Beside the quantity, the total becomes the third pair of that line; otherwise it gets a
    // fourth line, alone or after the unit price. totalBesideQuantity is tested first, so a
    // unit-price caption has no effect when both are set.
    if (design.totalBesideQuantity)
        lines.last().append(total);
    else if (design.unitPriceCaption.isEmpty())
        lines.append({total});
    else
        lines.append({{design.unitPriceCaption, QStringLiteral("unitprice"), 2}, total});
    double y = 21;
    for (const QList<SlipCell> &line : lines) {
        // The pairs share the line equally: at a content width of 190, two pairs get 95 each, 30
        // for the caption and 65 for the value, and a single pair leaves 160 for its value.
        const double pairWidth = width / double(line.size());
        double x = 0;
        for (const SlipCell &cell : line) {
            slip.add(Element::label(QRectF(x, y, kSlipCaptionWidth, kSlipRow), cell.caption).aligned(Qt::AlignCenter).withFont(10).ruled());
            slip.add(Element::dbField(QRectF(x + kSlipCaptionWidth, y, pairWidth - kSlipCaptionWidth, kSlipRow), cell.field)
                         .withDecimals(cell.decimals).withFont(10).shrunk().ruled());
            x += pairWidth;
        }
        y += kSlipRow;
    }
    y += 4;
    slip.add(Element::label(QRectF(0, y, half, 7), QStringLiteral("主管：")).withFont(10));
    slip.add(Element::label(QRectF(half, y, half, 7), QStringLiteral("记帐：")).withFont(10));
    // With four grid lines y is 21 + 4 * 9 + 4 = 61 here and the slip is 80 high; with three lines
    // it is 71.
    slip.height = y + 7 + 12;   // room to cut the slips apart

    report::ReportTable data({QStringLiteral("account"), QStringLiteral("date"), QStringLiteral("code"),
                              QStringLiteral("classifyno"), QStringLiteral("name"), QStringLiteral("specify"),
                              QStringLiteral("quantity"), QStringLiteral("unit"), QStringLiteral("total"),
                              QStringLiteral("title"), QStringLiteral("unitprice")});
    for (const WriteOffSlip &s : slips)
        data.appendRow({s.account, s.date, s.code, s.classifyno, s.name, s.specify,
                        s.quantity ? QVariant(*s.quantity) : QVariant(),
                        s.unit.isEmpty() ? design.quantityUnit : s.unit, s.total, s.title.isEmpty() ? design.title : s.title,
                        s.unitPrice});
    return report::layoutReport(layout, data);
}

QString WriteOffTitle(const db::Database &db, const QString &unitCode)
{
    return PrintedUnitOf(db, unitCode).name + QStringLiteral("报废固定资产核销单");
}

// unitPriceCaption and totalBesideQuantity keep their defaults, so WriteOffSlips prints the total
// alone on a fourth line.
WriteOffDesign ItemWriteOffDesign(const db::Database &db, const QString &currentUnit, const QString &quantityUnit)
{
    WriteOffDesign design;
    design.title = WriteOffTitle(db, currentUnit);
    design.codeCaption = QStringLiteral("编    号");
    design.nameCaption = QStringLiteral("名    称");
    design.quantityCaption = QStringLiteral("数量");
    design.quantityUnit = quantityUnit;
    design.totalCaption = QStringLiteral("原值");
    return design;
}

QList<WriteOffSlip> WriteOffSlipsOfRows(const db::Database &db, const QString &currentUnit, const QList<QVariantMap> &rows,
                                        const std::function<void(const QVariantMap &row, WriteOffSlip &slip)> &fill)
{
    QList<WriteOffSlip> slips;
    QHash<QString, QString> titles;   // each unit's read once
    for (const QVariantMap &row : rows) {
        QString unit = SqlText(row.value(QStringLiteral("dwbm"))).trimmed();
        // The fallback is settled before the lookup, so rows without a unit share the current
        // unit's entry in titles.
        if (unit.isEmpty())
            unit = currentUnit;
        if (!titles.contains(unit))
            titles.insert(unit, WriteOffTitle(db, unit));
        WriteOffSlip s;
        s.title = titles.value(unit);
        s.account = SqlText(row.value(QStringLiteral("account")));
        s.date = SqlText(row.value(QStringLiteral("optiondate")));
        s.code = SqlText(row.value(QStringLiteral("code")));
        s.classifyno = SqlText(row.value(QStringLiteral("classifyno")));
        s.name = SqlText(row.value(QStringLiteral("name")));
        // fill runs last, so it can overwrite the texts set above as well as add to them. An empty
        // function is skipped, because calling one would throw; the slip then has no quantity and
        // a total of 0.
        if (fill)
            fill(row, s);
        slips.append(s);
    }
    return slips;
}

}  // namespace quorin::assets
