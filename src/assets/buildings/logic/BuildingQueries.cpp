/*
 * Builds the queries, totals and printed documents for searching houses and rooms. The list
 * functions return SQL text with its parameters and do not run it, while the house totals and the
 * reload by id query the database at once. The house list and its totals share one filter, so both
 * cover the same cards. The report functions take rows that were already read and look up values
 * by column name, which is why the select lists here also feed the report tables.
 * DeclareQueryFields registers the searchable fields of both tables.
 */
#include "assets/buildings/logic/BuildingQueries.h"

#include <QDateTime>

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::buildings {

using report::Band;
using report::Element;
using report::TableColumn;

namespace {

// fieldname, caption, type, code list ("" none)
struct FwcxQueryFieldSeed {
    // Field and type are plain Latin-1 text. Caption and list hold Chinese text, so they are
    // UTF-16 literals; fwcxSeedQueryFields converts each kind accordingly.
    const char *field;
    const char16_t *caption;
    const char *type;
    const char16_t *list;
};

// Type "N" marks the measured or counted columns, such as floor and total; the others are "A",
// dates included. A fourth value such as "单位" names the code list whose entries belong to the
// field.
const FwcxQueryFieldSeed kFwcxHouseFieldSeeds[] = {
    {"classifyno", u"分类号", "A", u""},
    {"code", u"房屋编号", "A", u""},
    {"name", u"房屋名称", "A", u""},
    {"structure", u"房屋结构", "A", u"房屋结构"},
    {"buildyear", u"建筑时间", "A", u""},
    {"office", u"使用部门", "A", u"单位"},
    {"floor", u"层数", "N", u""},
    {"engrossarea", u"占地面积", "N", u""},
    {"buildarea", u"建筑面积", "N", u""},
    {"usearea", u"使用面积", "N", u""},
    {"uses", u"用途", "A", u"房屋用途"},
    {"outlaysource", u"经费来源", "A", u"经费来源"},
    {"housecard", u"房产证号", "A", u""},
    {"voucher", u"凭证号", "A", u""},
    {"optiondate", u"登记日期", "A", u""},
    {"total", u"金额", "N", u""},
    {"optioner", u"录入员", "A", u""},
    {"glclass", u"管理级别", "A", u"管理级别"},
    {"field1", u"二级部门", "A", u"二级部门"},
    {"field2", u"座落地址", "A", u""},
    {"usestate", u"现状", "A", u"房源现状"},
    {"dutyman", u"负责人", "A", u"领/管员"},
};

// Same shape as the house seeds. The field names are columns of room, so a column such as uses has
// its own caption and code list here.
const FwcxQueryFieldSeed kFwcxRoomFieldSeeds[] = {
    {"housecode", u"房屋编号", "A", u""},
    {"housename", u"房屋名称", "A", u""},
    {"roomcode", u"房间编号", "A", u""},
    {"fj_name", u"房间名称", "A", u""},
    {"usedate", u"使用日期", "A", u""},
    {"uses", u"用途", "A", u"房间用途"},
    {"xz", u"房间性质", "A", u"房间性质"},
    {"hx", u"户型", "A", u"房间户型"},
    {"office", u"使用部门", "A", u"单位"},
    {"username", u"使用者", "A", u""},
    {"buildarea", u"建筑面积", "N", u""},
    {"usearea", u"使用面积", "N", u""},
    {"zw", u"座位数", "N", u""},
    {"optiondate", u"登记日期", "A", u""},
    {"optioner", u"录入员", "A", u""},
};

// Taking the array by reference lets the compiler supply its length, so a seed can be added to
// either table without a count to keep in step.
template <std::size_t N>
void fwcxSeedQueryFields(const db::Database &db, const QString &tableNo, const QString &table, const QString &tableCaption,
                     const FwcxQueryFieldSeed (&seeds)[N])
{
    // The rows keep the order of the seed array.
    QList<assets::QueryFieldSeed> rows;
    for (const FwcxQueryFieldSeed &s : seeds)
        rows << assets::QueryFieldSeed{QString::fromLatin1(s.field), QString::fromUtf16(s.caption),
                                       QString::fromLatin1(s.type), QString::fromUtf16(s.list)};
    assets::SeedQueryFields(db, tableNo, table, tableCaption, rows);
}

const QString kFwcxHouseTable = QStringLiteral("house");
const QString kFwcxRoomTable = QStringLiteral("room");

// Class numbers and dates can repeat between cards, so code follows as second key and keeps cards
// with equal first keys in order.
QString fwcxSortLine(HouseSort sort)
{
    switch (sort) {
    case HouseSort::ClassifyNo:
        return QStringLiteral(" order by classifyno, code");
    case HouseSort::OptionDate:
        return QStringLiteral(" order by optiondate, code");
    case HouseSort::Code:
        // Sorting by code is also the result for a value without a case of its own.
        break;
    }
    return QStringLiteral(" order by code");
}

// The composed conditions followed by the form's own filters: in-use cards of the unit.
SqlCondition fwcxHouseFilter(const UnitScope &scope, const assets::QueryConditions &conditions, const QString &unitCode)
{
    // Only state '0' passes, the same state that CheckHouseDisposal requires, so disposed cards
    // and cards in other states stay out of both the list and the totals.
    return assets::UnitResultFilter(scope, conditions, QStringLiteral(" and state='0'"), unitCode);
}

double fwcxNumberOf(const QVariant &v)
{
    // A sum over no rows is null in SQL; it counts as 0, as does an empty area or value on a
    // single card.
    return v.isNull() ? 0 : v.toDouble();
}


}  // namespace

void DeclareQueryFields(db::SchemaRegistry &schema)
{
    // Only registers the step; the lambda runs when the registry calls it. It captures nothing
    // local, so it stays valid after this function has returned.
    schema.upgrade(
        QStringLiteral("sysdata: house and room fields"),
        [](const db::Database &db) {
            // One transaction covers both tables, so the house fields cannot be stored without the
            // room fields.
            db::Transaction tx(db);
            fwcxSeedQueryFields(db, kHouseFieldsTable, kFwcxHouseTable, QStringLiteral("房屋"), kFwcxHouseFieldSeeds);
            fwcxSeedQueryFields(db, kRoomFieldsTable, kFwcxRoomTable, QStringLiteral("房间"), kFwcxRoomFieldSeeds);
            tx.commit();
        },
        QStringLiteral("buildings"));
}

assets::QueryConditionRules HouseConditionRules()
{
    // "like" is accepted for houses; RoomConditionRules has the same operators without it.
    return {kFwcxHouseTable,
            {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">="), QStringLiteral("<="),
             QStringLiteral("<>"), QStringLiteral("like")},
            QStringLiteral("office")};
}

QStringList CombinedHouseColumns()
{
    // Used for the select list and again for the report table, so a column printed by
    // CombinedHouseReport has to appear here.
    return {QStringLiteral("classifyno"), QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("structure"),
            QStringLiteral("buildyear"), QStringLiteral("office"), QStringLiteral("floor"), QStringLiteral("engrossarea"),
            QStringLiteral("buildarea"), QStringLiteral("usearea"), QStringLiteral("uses"), QStringLiteral("outlaysource"),
            QStringLiteral("housecard"), QStringLiteral("voucher"), QStringLiteral("optiondate"), QStringLiteral("total"),
            QStringLiteral("optioner"), QStringLiteral("abstract"), QStringLiteral("glclass"), QStringLiteral("dwbm"),
            QStringLiteral("id")};
}

ListQuery CombinedHouseList(const UnitScope &scope, const assets::QueryConditions &conditions, const QString &unitCode,
                            HouseSort sort)
{
    const SqlCondition filter = fwcxHouseFilter(scope, conditions, unitCode);
    // The filter's text is joined straight after "where", so it must begin with a space and a
    // condition, not with "and". The sort line adds no placeholders, so the filter's parameters
    // are the complete list.
    return {QStringLiteral("select ") + CombinedHouseColumns().join(QLatin1Char(',')) + QStringLiteral(" from house where")
                + filter.text + fwcxSortLine(sort),
            filter.params};
}

HouseTotals CombinedHouseTotals(const db::Database &db, const UnitScope &scope, const assets::QueryConditions &conditions,
                                const QString &unitCode)
{
    const SqlCondition filter = fwcxHouseFilter(scope, conditions, unitCode);
    // Uses the same filter as CombinedHouseList but sums in the database, so the totals do not
    // depend on how many rows the caller has read.
    const QVariantMap row =
        db.row(QStringLiteral("select sum(buildarea) as num, sum(total) as total1 from house where") + filter.text, filter.params);
    return {fwcxNumberOf(row.value(QStringLiteral("num"))), fwcxNumberOf(row.value(QStringLiteral("total1")))};
}

// The same two figures for rows already in memory, for example a selection; an empty list gives 0
// and 0.
HouseTotals TotalsOf(const QList<QVariantMap> &houses)
{
    HouseTotals totals;
    for (const QVariantMap &h : houses) {
        totals.area += fwcxNumberOf(h.value(QStringLiteral("buildarea")));
        totals.value += fwcxNumberOf(h.value(QStringLiteral("total")));
    }
    return totals;
}

QString HouseTotalsText(const HouseTotals &totals)
{
    // No number of decimals is passed here, unlike the printed report, which asks for 2.
    return QStringLiteral("合计建筑面积(平方米):") + report::formatValue(totals.area) + QStringLiteral("  合计金额(元):")
           + report::formatValue(totals.value);
}

// Does not filter by state, so a card disposed of after it was listed still comes back. The scope
// still applies to the ids passed in.
QList<QVariantMap> HousesByIds(const db::Database &db, const UnitScope &scope, const QList<int> &ids, HouseSort sort)
{
    const SqlCondition in = IdListCondition(QStringLiteral("id"), ids);
    const SqlCondition inScope = scope.conditionWithUnstamped();
    // "1=1" lets both conditions be appended in their "and" form. Their parameters must be joined
    // in the same order as their texts.
    return db.rows(QStringLiteral("select * from house where 1=1") + in.text + inScope.text + fwcxSortLine(sort),
                   in.params + inScope.params);
}

report::LaidOutDocument CombinedHouseReport(const QList<QVariantMap> &houses, const QString &conditionLabel,
                                            const QString &unitLabel, const HouseTotals &totals)
{
    report::TableDesign design;
    design.title = QStringLiteral("房屋组合查询");
    design.unitLeft = conditionLabel;
    design.unitRight = unitLabel;
    // The widths add up to 190, so widening one column means taking the same amount from another
    // to keep the table's width.
    design.columns = {report::tableColumn(QStringLiteral("分类号"), QStringLiteral("classifyno"), 20),
                      report::tableColumn(QStringLiteral("房屋编号"), QStringLiteral("code"), 22),
                      report::tableColumn(QStringLiteral("房屋名称"), QStringLiteral("name"), 34),
                      report::tableColumn(QStringLiteral("房屋结构"), QStringLiteral("structure"), 18),
                      report::tableColumn(QStringLiteral("层数"), QStringLiteral("floor"), 10, Qt::AlignRight),
                      report::tableColumn(QStringLiteral("建筑面积"), QStringLiteral("buildarea"), 22, Qt::AlignRight, 2),
                      report::tableColumn(QStringLiteral("使用面积"), QStringLiteral("usearea"), 22, Qt::AlignRight, 2),
                      report::tableColumn(QStringLiteral("金额"), QStringLiteral("total"), 24, Qt::AlignRight, 2),
                      report::tableColumn(QStringLiteral("登记日期"), QStringLiteral("optiondate"), 18)};
    design.footerLeft = QStringLiteral("打印时间：{date}");
    report::ReportLayout layout = report::tableReport(design);
    const double width = design.paper.contentWidth();
    // Replaces whatever summary tableReport prepared with an empty band, so that only the two
    // totals below are printed in it.
    layout.summary = Band{};
    layout.summary.height = 7;
    // The totals are those passed in and are not summed from the rows here, so the caller must
    // pass figures that belong to the same houses. The two labels share the line, each taking half
    // of the content width.
    layout.summary.add(Element::label(QRectF(0, 1, width / 2, 6),
                                      QStringLiteral("总计建筑面积：") + report::formatValue(totals.area, 2)));
    layout.summary.add(Element::label(QRectF(width / 2, 1, width / 2, 6),
                                      QStringLiteral("总造价：") + report::formatValue(totals.value, 2)));
    return report::layoutReport(layout, report::ReportTable::fromMaps(houses, CombinedHouseColumns()));
}

// Maps house columns to the general application form: the quantity is the building area, and the
// date acquired is buildyear. The date is passed in and not taken from the clock.
report::LaidOutDocument HouseApplicationDocument(assets::DisposalApplication kind, const QList<QVariantMap> &houses,
                                                 const QString &unitName, const QString &totals, const QDate &today)
{
    QList<assets::ApplicationRow> rows;
    for (const QVariantMap &h : houses) {
        assets::ApplicationRow r;
        r.code = h.value(QStringLiteral("code")).toString();
        r.name = h.value(QStringLiteral("name")).toString();
        r.measure = QStringLiteral("平方米");
        // Passed on as stored, without conversion to a number, so formatting is left to the form.
        r.quantity = h.value(QStringLiteral("buildarea"));
        r.acquired = h.value(QStringLiteral("buildyear")).toString();
        r.value = h.value(QStringLiteral("total"));
        rows << r;
    }
    assets::ApplicationColumns columns;
    columns.quantity = QStringLiteral("建筑|面积");
    columns.acquired = QStringLiteral("购入建|造日期");
    return assets::DisposalApplicationDocument(kind, columns, rows, unitName, totals, today);
}

// ---- rooms

QString RoomCriterionPrefix(RoomCriterion criterion)
{
    switch (criterion) {
    case RoomCriterion::RoomType:
        return QStringLiteral("房间户型： ");
    case RoomCriterion::RoomUse:
        return QStringLiteral("用  途： ");
    case RoomCriterion::Department:
        return QStringLiteral("部  门： ");
    case RoomCriterion::HouseCode:
        // Searching by house code gets the prefix after the switch, which also serves any value
        // without a case.
        break;
    }
    return QStringLiteral("编  号： ");
}

QStringList RoomListColumns(bool combined)
{
    QStringList columns{QStringLiteral("housecode"), QStringLiteral("housename"), QStringLiteral("roomcode"),
                        QStringLiteral("usedate"), QStringLiteral("uses"), QStringLiteral("office"),
                        QStringLiteral("username"), QStringLiteral("buildarea"), QStringLiteral("usearea")};
    // Both variants hold the same fifteen columns and differ only in whether hx or zw comes first.
    // Values are found by name, so the difference shows only in the column order.
    if (combined)
        columns << QStringLiteral("hx") << QStringLiteral("zw");
    else
        columns << QStringLiteral("zw") << QStringLiteral("hx");
    columns << QStringLiteral("optioner") << QStringLiteral("abstract") << QStringLiteral("optiondate") << QStringLiteral("dwbm");
    return columns;
}

ListQuery RoomSingleList(const UnitScope &scope, RoomCriterion criterion, const QString &value, const QStringList &chosenUnits)
{
    // The units chosen on the form are narrowed to the scope first, and only what remains reaches
    // the query.
    const QStringList unitCodes = scope.within(chosenUnits);
    // Checked after the narrowing, so it refuses both an empty choice and one of which nothing is
    // left.
    if (unitCodes.isEmpty())
        throw Refusal(QStringLiteral("请先选择单位！"));
    // House code is the starting value and covers the criterion not tested below. The column is
    // one of four fixed names, while the searched value is passed as a parameter.
    QString column = QStringLiteral("housecode");
    if (criterion == RoomCriterion::RoomType)
        column = QStringLiteral("hx");
    else if (criterion == RoomCriterion::RoomUse)
        column = QStringLiteral("uses");
    else if (criterion == RoomCriterion::Department)
        column = QStringLiteral("office");
    const SqlCondition units = InListCondition(QStringLiteral("dwbm"), unitCodes);
    // The value is compared for equality, not as a prefix. Its placeholder stands before those of
    // the units, so it must also be first in the parameter list.
    return {QStringLiteral("select ") + RoomListColumns(false).join(QLatin1Char(',')) + QStringLiteral(" from room where ")
                + column + QStringLiteral("=? and state<>'1'") + units.text,
            QVariantList{value} + units.params};
}

assets::QueryConditionRules RoomConditionRules()
{
    return {kFwcxRoomTable,
            {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">="), QStringLiteral("<="),
             QStringLiteral("<>")},
            QString()};
}

ListQuery RoomCombinedList(const UnitScope &scope, const assets::QueryConditions &conditions)
{
    // The composed conditions come first because they follow "where" directly; the two later parts
    // are added behind them with "and".
    SqlCondition filter = conditions.where();
    // Holds no placeholder, so adding to the text alone keeps text and parameters in step.
    filter.text += QStringLiteral(" and state<>'1'");
    // Covers the whole scope: unlike RoomSingleList, this search takes no choice of units.
    filter += scope.conditionWithUnstamped(QStringLiteral("room.dwbm"));
    return {QStringLiteral("select ") + RoomListColumns(true).join(QLatin1Char(',')) + QStringLiteral(" from room where")
                + filter.text,
            filter.params};
}

report::LaidOutDocument RoomListDocument(bool combined, const QList<QVariantMap> &rooms, const QString &conditionLabel,
                                         const QString &unitLabel)
{
    report::TableDesign design;
    design.title = QStringLiteral("房间清单");
    design.unitLeft = QStringLiteral("条件：") + conditionLabel;
    design.unitRight = unitLabel;
    // These three columns are built ahead because their place depends on combined. Either
    // arrangement prints the same columns, with widths that add up to 190.
    const TableColumn seats = report::tableColumn(QStringLiteral("座位数"), QStringLiteral("zw"), 16, Qt::AlignRight);
    const TableColumn area = report::tableColumn(QStringLiteral("建筑面积"), QStringLiteral("buildarea"), 22, Qt::AlignRight, 2);
    const TableColumn useArea = report::tableColumn(QStringLiteral("使用面积"), QStringLiteral("usearea"), 22, Qt::AlignRight, 2);
    design.columns = {report::tableColumn(QStringLiteral("房屋编号"), QStringLiteral("housecode"), 24),
                      report::tableColumn(QStringLiteral("房屋名称"), QStringLiteral("housename"), 36),
                      report::tableColumn(QStringLiteral("房间编号"), QStringLiteral("roomcode"), 20),
                      report::tableColumn(QStringLiteral("用途"), QStringLiteral("uses"), 28)};
    if (combined)
        design.columns << area << useArea << seats;
    else
        design.columns << seats << area << useArea;
    design.columns << report::tableColumn(QStringLiteral("登记日期"), QStringLiteral("optiondate"), 22);
    report::ReportLayout layout = report::tableReport(design);

    // the page footer: running totals over every room printed up to the end of its page
    const double width = design.paper.contentWidth();
    // Returns a function that is called later, during layout. It keeps its own copies of field and
    // decimals; a reference would point to the temporary name passed in at the calls below.
    auto runningSum = [](const QString &field, int decimals) {
        return [field, decimals](const report::RowContext &ctx) -> QVariant {
            double total = 0;
            // Starts at the first row of the report, not of the page. If page one ends at row
            // index 29 and page two at 59, the second footer sums rows 0 to 59, so the last page
            // shows the grand total. Without data the loop does not run and the sum is 0.
            for (int row = 0; ctx.data() && row <= ctx.row(); ++row) {
                const QVariant v = ctx.data()->value(row, field);
                total += v.isNull() ? 0 : v.toDouble();
            }
            return report::formatValue(total, decimals);
        };
    };
    Band footer;
    // Holds two lines of height 6, the totals from 1 to 7 and the date and page number from 7 to
    // 13.
    footer.height = 14;
    const double third = width / 3;
    // The sum function is stored inside the element's own function, so it is still there when the
    // footer is computed.
    footer.add(Element::computed(QRectF(0, 1, third, 6), [sum = runningSum(QStringLiteral("buildarea"), 2)](const report::RowContext &c) {
        return QVariant(QStringLiteral("合计建筑面积：") + sum(c).toString());
    }));
    footer.add(Element::computed(QRectF(third, 1, third, 6), [sum = runningSum(QStringLiteral("usearea"), 2)](const report::RowContext &c) {
        return QVariant(QStringLiteral("合计使用面积：") + sum(c).toString());
    }));
    // Seats are whole numbers, so this total is formatted without decimals, while the areas use 2.
    footer.add(Element::computed(QRectF(2 * third, 1, third, 6), [sum = runningSum(QStringLiteral("zw"), 0)](const report::RowContext &c) {
        return QVariant(QStringLiteral("合计座位数：") + sum(c).toString());
    }));
    footer.add(Element::label(QRectF(0, 7, width / 2, 6), QStringLiteral("打印时间：{date}")));
    footer.add(Element::label(QRectF(width / 2, 7, width / 2, 6), QStringLiteral("第 {page} 页")).aligned(Qt::AlignRight));
    // Must be set before layoutReport is called, since that call produces the pages from the
    // layout as it then stands.
    layout.pageFooter = footer;
    // The running sums look up buildarea, usearea and zw in this table by name, so RoomListColumns
    // has to keep all three.
    return report::layoutReport(layout, report::ReportTable::fromMaps(rooms, RoomListColumns(combined)));
}

}  // namespace quorin::buildings
