/*
 * Lists the transfer rows of bdk, deletes one of them, and prints a slip for each listed row.
 * TransferRecords only builds the statement and its values; TransferSlips runs such a statement
 * and passes the rows to the layout. The slip's fields find their values by the column aliases of
 * that select, so an alias renamed in TransferRecords must be renamed in TransferSlipLayout as
 * well. The SQL fragments below are shared by the selected columns and the filters, so a row is
 * filtered by the department it shows.
 */
#include "assets/equipment/logic/TransferSlips.h"

#include "core/data/Refusal.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"

namespace quorin::equipment {

namespace {

const QString kSlipTitle = QStringLiteral("固定资产调拨单");
constexpr double kSlipCell = 8;        // mm, one ruled line of a slip
constexpr double kSlipCaption = 25;    // mm
constexpr double kSlipValue = 70;      // mm
// The signatures end at 76 mm, so 12 mm stay blank before the next slip; three slips take 264 mm.
constexpr double kSlipHeight = 88;     // mm, three slips to an A4 page

report::Element slipCaption(double x, double y, double width, double height, const QString &text)
{
    return report::Element::label(QRectF(x, y, width, height), text).ruled().aligned(Qt::AlignCenter).withFont(10);
}

report::Element slipValue(double x, double y, double width, const QString &field)
{
    // Each value has a single line of fixed height, so a long text is shrunk to fit rather than
    // wrapped.
    return report::Element::dbField(QRectF(x, y, width, kSlipCell), field).ruled().shrunk().withFont(10);
}

// The department code a chooser's text starts with, as a prefix pattern.
QString departmentCodePattern(const QString &chooserText)
{
    // Only the first five characters count: "00001.办公室" searches for the prefix "00001".
    return db::likePrefix(chooserText.left(5));
}

// A change of using department is recorded by the card editors as the departments before and
// after (oldoffice, newoffice) with the card's value (oldtotal, newtotal) and no quantity, price or
// amount of its own: its slip reads those, one card of the card's value.
const QString kOutDepartment = QStringLiteral("coalesce(nullif(outoffice,''), oldoffice)");
// The nullif turns an empty text into NULL, so both an empty and a missing department fall through
// to the second column.
const QString kInDepartment = QStringLiteral("coalesce(nullif(inoffice,''), newoffice)");
// Never yields zero, which the price relies on when it divides by this expression.
const QString kQuantity = QStringLiteral("(case when coalesce(num,0)=0 then 1 else num end)");
// A zero newtotal is skipped in favour of oldtotal, and 0 remains when neither holds a value.
const QString kAmount =
    QStringLiteral("(case when coalesce(total,0)=0 then coalesce(nullif(newtotal,0), oldtotal, 0) else total end)");

}  // namespace

ListQuery TransferRecords(const UnitScope &scope, const TransferFilter &filter)
{
    const SqlCondition inScope = scope.conditionWithUnstamped();
    // A stored price wins; otherwise it is amount divided by quantity. A total of 900 for 3 pieces
    // gives 300, and a department change with a newtotal of 5000 and no num gives 5000 / 1. The
    // scope's values are bound first because its condition stands first in the text.
    ListQuery query{QStringLiteral("select id, ") + kOutDepartment + QStringLiteral(" as outoffice, ") + kInDepartment
                        + QStringLiteral(" as inoffice, classifyno, code, name, specify, ") + kQuantity
                        + QStringLiteral(" as num, units, (case when coalesce(price,0)<>0 then price else ") + kAmount
                        + QStringLiteral(" / ") + kQuantity + QStringLiteral(" end) as price, ") + kAmount
                        + QStringLiteral(" as total, sj from bdk where 1=1") + inScope.text + QLatin1Char(' '),
                    inScope.params};
    // Each filter appends its condition and its values together; placeholders are matched by
    // position, so the two must stay paired and in order. An absent filter adds nothing.
    if (filter.number) {
        query.sql += QStringLiteral(" and code=? ");
        query.params << *filter.number;
    }
    if (filter.outDepartment) {
        query.sql += QStringLiteral(" and ") + kOutDepartment + QStringLiteral(" like ? ");
        query.params << departmentCodePattern(*filter.outDepartment);
    }
    if (filter.inDepartment) {
        query.sql += QStringLiteral(" and ") + kInDepartment + QStringLiteral(" like ? ");
        query.params << departmentCodePattern(*filter.inDepartment);
    }
    // Both ends of the range are included.
    if (filter.dates) {
        query.sql += QStringLiteral(" and sj>=? and sj<=? ");
        query.params << filter.dates->first << filter.dates->second;
    }
    // The type is always restricted, so furniture and equipment never share a list, and the sort
    // has to stay last in the statement.
    query.sql += QStringLiteral(" and type=? order by id");
    query.params << (filter.furniture ? QStringLiteral("家具") : QStringLiteral("设备"));
    return query;
}

void DeleteTransferRecord(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition inScope = scope.conditionWithUnstamped();
    // When nothing was deleted, a second look by id alone tells the cases apart: a row that still
    // exists lies outside the scope and is refused, while one already gone counts as done.
    if (db.execute(QStringLiteral("delete from bdk where id=?") + inScope.text, QVariantList{id} + inScope.params) == 0
        && db.scalar(QStringLiteral("select count(*) from bdk where id=?"), {id}).toInt() > 0)
        throw Refusal(UnitScope::outOfScopeText());
}

QString TransferSlipTitle(const db::Database &db, const QString &unitCode)
{
    return PrintedUnitOf(db, unitCode).name + kSlipTitle;
}

report::ReportLayout TransferSlipLayout(const QString &title)
{
    using report::Element;
    report::ReportLayout layout;
    // The name stays the plain slip title, while the printed heading is the title passed in, which
    // TransferSlipTitle starts with the unit's name.
    layout.name = kSlipTitle;
    const double width = layout.paper.contentWidth();
    // The whole slip is the detail band, which is laid out once per row, so each transfer gets its
    // own heading and signatures.
    report::Band &slip = layout.detail;
    slip.height = kSlipHeight;
    slip.add(Element::label(QRectF(0, 0, width, 10), title).withFont(16, true).aligned(Qt::AlignCenter));
    slip.add(Element::computed(QRectF(0, 11, width / 2, 7), [](const report::RowContext &row) {
        return QVariant(QStringLiteral("时间：") + report::formatValue(row.value(QStringLiteral("sj"))));
    }));
    slip.add(Element::label(QRectF(width / 2, 11, width / 2, 7), QStringLiteral("打印时间：{date}"))
                 .aligned(Qt::AlignRight | Qt::AlignVCenter));

    // captions and fields two to a line
    const QList<QPair<QString, QString>> pairs{
        {QStringLiteral("调出单位"), QStringLiteral("outoffice")}, {QStringLiteral("调入单位"), QStringLiteral("inoffice")},
        {QStringLiteral("设备编号"), QStringLiteral("code")},      {QStringLiteral("分类号"), QStringLiteral("classifyno")},
        {QStringLiteral("设备名称"), QStringLiteral("name")},      {QStringLiteral("规格型号"), QStringLiteral("specify")},
    };
    double y = 19;
    for (int i = 0; i < pairs.size(); ++i) {
        // Even entries start at 0 and odd ones at 95 mm; the six pairs fill three lines and move y
        // from 19 to 43.
        const double x = (i % 2) * (kSlipCaption + kSlipValue);
        slip.add(slipCaption(x, y, kSlipCaption, kSlipCell, pairs.at(i).first));
        slip.add(slipValue(x + kSlipCaption, y, kSlipValue, pairs.at(i).second));
        if (i % 2 == 1)
            y += kSlipCell;
    }
    // quantity, unit, unit price and amount on one line
    const QList<QPair<QString, QString>> amounts{
        {QStringLiteral("数量"), QStringLiteral("num")},   {QStringLiteral("单位"), QStringLiteral("units")},
        {QStringLiteral("单价"), QStringLiteral("price")}, {QStringLiteral("金额"), QStringLiteral("total")},
    };
    const double quarter = width / 4;
    for (int i = 0; i < amounts.size(); ++i) {
        // Captions here are 20 mm wide instead of kSlipCaption, as four pairs must fit across the
        // page.
        slip.add(slipCaption(i * quarter, y, 20, kSlipCell, amounts.at(i).first));
        report::Element value = slipValue(i * quarter + 20, y, quarter - 20, amounts.at(i).second);
        if (i >= 2)   // 单价 and 金额 in yuan and fen
            value.withDecimals(2);
        slip.add(value);
    }
    y += kSlipCell;
    // the empty boxes for accessories and remarks
    const double box = 2 * kSlipCell;
    const QList<QPair<QString, QString>> boxes{{QStringLiteral("附"), QStringLiteral("件")},
                                               {QStringLiteral("备"), QStringLiteral("注")}};
    for (int i = 0; i < boxes.size(); ++i) {
        const double x = i * (kSlipCaption + kSlipValue);
        // One ruled frame two lines high is drawn without text, and the two characters are laid
        // over it unruled, so no line cuts between them.
        slip.add(Element::label(QRectF(x, y, kSlipCaption, box), QString()).ruled());
        slip.add(Element::label(QRectF(x, y, kSlipCaption, kSlipCell), boxes.at(i).first).aligned(Qt::AlignCenter).withFont(10));
        slip.add(Element::label(QRectF(x, y + kSlipCell, kSlipCaption, kSlipCell), boxes.at(i).second)
                     .aligned(Qt::AlignCenter)
                     .withFont(10));
        slip.add(Element::label(QRectF(x + kSlipCaption, y, kSlipValue, box), QString()).ruled());
    }
    y += box + 2;
    const QStringList signatures{QStringLiteral("主管："), QStringLiteral("经办："), QStringLiteral("调入经办人："),
                                 QStringLiteral("调出经办人：")};
    for (int i = 0; i < signatures.size(); ++i)
        slip.add(Element::label(QRectF(i * quarter, y, quarter, 7), signatures.at(i)).withFont(10));
    return layout;
}

report::LaidOutDocument TransferSlips(const db::Database &db, const ListQuery &records, const QString &title)
{
    // The query runs as given, so the slips follow the filters and the id order of the list.
    return report::layoutReport(TransferSlipLayout(title), report::ReportTable::fromMaps(records.rows(db)));
}

}  // namespace quorin::equipment
