/*
 * Reads accessory rows for a selection list, a query with totals and a printed report. The query
 * builds one where clause from the live-row filter, the unit scope and an optional equipment
 * number, then uses it with the same parameters for the rows and for the sums, so both cover the
 * same selection. The sums are read at once, while the row query is only prepared and runs when
 * the report is built. The scope's text is joined straight onto a condition, so it has to bring
 * its own leading "and" or be empty.
 */
#include "assets/equipment/logic/AccessoryQuery.h"

#include "report/LayoutEngine.h"
#include "report/ReportData.h"

namespace quorin::equipment {

namespace {

const QString kAccessoryListTitle = QStringLiteral("设备附件清单");
// Disposed accessories are left out everywhere; a row without a mark is not disposed.
const QString kLiveAccessory = QStringLiteral("isnull(sign,'')<>'1'");

// One printed column. The field has to be among the columns QueryAccessories selects, since the
// detail row looks its value up by that name.
struct AccessoryListColumn {
    const char *caption;
    const char *field;
    double width;   // mm
};

// Columns from left to right. The widths add up to 190 mm and nothing here fits them to the paper,
// so widening one pushes the later ones right.
const QList<AccessoryListColumn> &accessoryListColumns()
{
    static const QList<AccessoryListColumn> columns{
        {"分类号", "classifyno", 22},   {"设备编号", "fixtureno", 24}, {"设备名称", "fixname", 32},
        {"附件编号", "accessoryno", 22}, {"附件名称", "name", 32},      {"数量", "num", 14},
        {"单价", "price", 20},           {"登记日期", "optiondate", 24},
    };
    return columns;
}

}  // namespace

QList<MainEquipment> EquipmentWithAccessories(const db::Database &db, const UnitScope &scope)
{
    QList<MainEquipment> equipment;
    const SqlCondition inScope = scope.conditionWithUnstamped();
    // Distinct applies to the pair, so a number stored with two different names yields two
    // entries.
    for (const QVariantMap &r : db.rows(QStringLiteral("select distinct fixtureno, fixname from accessory where ") + kLiveAccessory
                                            + inScope.text + QStringLiteral(" order by fixtureno, fixname"),
                                        inScope.params))
        equipment.append({r.value(QStringLiteral("fixtureno")).toString(), r.value(QStringLiteral("fixname")).toString()});
    return equipment;
}

AccessoryList QueryAccessories(const db::Database &db, const UnitScope &scope, const std::optional<QString> &fixtureno)
{
    const SqlCondition inScope = scope.conditionWithUnstamped();
    QString where = QStringLiteral(" where ") + kLiveAccessory + inScope.text;
    AccessoryList list;
    list.rows.params = inScope.params;
    // An empty optional means every equipment, whereas an optional holding an empty string still
    // filters on that string. The number's placeholder comes last in the clause, so its value is
    // appended after the scope's.
    if (fixtureno) {
        where += QStringLiteral(" and fixtureno=?");
        list.rows.params << *fixtureno;
    }
    list.rows.sql = QStringLiteral("select classifyno, fixtureno, fixname, accessoryno, name, num, price, total, optiondate, "
                                   "state, account, office_2 from accessory")
                    + where + QStringLiteral(" order by fixtureno, accessoryno");
    const QVariantMap sums =
        db.row(QStringLiteral("select sum(num) as num1, sum(total) as total from accessory") + where, list.rows.params);
    list.totals = {sums.value(QStringLiteral("num1")).toDouble(), sums.value(QStringLiteral("total")).toDouble()};
    return list;
}

report::ReportLayout AccessoryListLayout(const AccessoryTotals &totals)
{
    using report::Element;
    report::ReportLayout layout;
    layout.name = kAccessoryListTitle;
    const double width = layout.paper.contentWidth();
    layout.title.height = 20;
    layout.title.add(Element::label(QRectF(0, 0, width, 12), kAccessoryListTitle).withFont(16, true).aligned(Qt::AlignCenter));
    // the unit line stays empty on this list
    layout.title.add(Element::label(QRectF(0, 13, width, 6), QString()));

    layout.columnHeader.height = 8;
    layout.detail.height = 7;
    // Left edge of the current column: 0, 22, 46, 78 and so on. Caption and value share it and the
    // width, which keeps their ruled lines aligned.
    double x = 0;
    for (const AccessoryListColumn &c : accessoryListColumns()) {
        const QRectF cell(x, 0, c.width, 8);
        layout.columnHeader.add(Element::label(cell, QString::fromUtf8(c.caption)).ruled().aligned(Qt::AlignCenter));
        layout.detail.add(Element::dbField(QRectF(x, 0, c.width, 7), QString::fromLatin1(c.field)).ruled().shrunk());
        x += c.width;
    }

    layout.summary.height = 9;
    // The totals go in as finished text, so a layout fits only the list it was built for.
    layout.summary.add(Element::label(QRectF(0, 1, width / 2, 7),
                                      QStringLiteral("总计数量：") + report::formatValue(totals.num)));
    layout.summary.add(Element::label(QRectF(width / 2, 1, width / 2, 7),
                                      QStringLiteral("总计金额：") + report::formatValue(totals.total)));

    layout.pageFooter.height = 8;
    layout.pageFooter.add(Element::label(QRectF(0, 1, width / 2, 6), QStringLiteral("第{page}页")));
    layout.pageFooter.add(Element::label(QRectF(width / 2, 1, width / 2, 6), QStringLiteral("打印时间：{date}"))
                              .aligned(Qt::AlignRight | Qt::AlignVCenter));
    return layout;
}

report::LaidOutDocument AccessoryListReport(const db::Database &db, const AccessoryList &list)
{
    return report::layoutReport(AccessoryListLayout(list.totals), report::ReportTable::fromMaps(list.rows.rows(db)));
}

}  // namespace quorin::equipment
