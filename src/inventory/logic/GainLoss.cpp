/*
 * Turns a category and a stocktaking result into SQL over that category's register and lays the
 * rows out for print. The list, its totals and the detail table take their condition from cardsOf,
 * so for the same units they select the same cards. The list is queried directly; the detail table
 * is first written by RunGainLossTable as a run of pypk and then read back through
 * GainLossTableList, for the screen or the document. The run returned by RunGainLossTable is
 * therefore needed by both later steps.
 */
#include "inventory/logic/GainLoss.h"

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

// What the lists of a category show of its kind of card (core/data/AssetKinds.h names the
// table, state, number and figures): the list's columns in order, "code", "num" and "amount"
// standing for the card's number, count and amount; the amount of the list and of the detail table
// (the card's value, or its unit price); whether the detail table follows the name by the model.
struct Category {
    // The key handed to KindOf, which supplies the table and the real column names.
    QString kind;
    QStringList columns;
    // Kept apart from tableUnitPrice because the two can differ: clothing lists the card's value
    // but puts the unit price into the detail table, while books use the unit price in both.
    bool listsUnitPrice;
    bool tableUnitPrice;
    bool nameWithModel;
};

// Finds the entry by the enum's numeric value: Furniture is 2 and gives the third entry. The list
// is static, so the returned reference stays valid.
const Category &categoryOf(GainLossCategory category)
{
    // The entries must stand in the order of GainLossCategory. A category inserted into the enum
    // alone would shift the later ones onto the wrong register.
    static const QList<Category> categories{
        {u"equipment"_s, {u"classifyno"_s, u"name"_s, u"code"_s, u"num"_s, u"amount"_s}, false, false, true},
        {u"buildings"_s, {u"classifyno"_s, u"code"_s, u"name"_s, u"floor"_s, u"num"_s, u"amount"_s}, false, false, false},
        {u"furniture"_s, {u"classifyno"_s, u"name"_s, u"code"_s, u"num"_s, u"amount"_s}, false, false, true},
        {u"books"_s, {u"classifyno"_s, u"code"_s, u"name"_s, u"num"_s, u"amount"_s}, true, true, false},
        {u"clothing"_s, {u"classifyno"_s, u"code"_s, u"name"_s, u"num"_s, u"amount"_s}, false, true, false},
    };
    return categories.at(int(category));
}

// Falls back to the value column when the kind names no unit price column, so the select never
// gets an empty expression from a missing unit price.
QString amountOf(const AssetKind &kind, bool unitPrice)
{
    return unitPrice && !kind.unitPrice.isEmpty() ? kind.unitPrice : kind.value;
}

// The list's select expressions, in its order.
QStringList listedOf(const Category &c)
{
    const AssetKind &kind = KindOf(c.kind);
    QStringList listed;
    for (const QString &column : c.columns) {
        // The aliases give the registers the same result names, so captions and print columns can
        // refer to "code", "num" and "amount" whatever the real columns are called.
        if (column == u"code"_s)
            listed << kind.codeColumn + u" as code"_s;
        else if (column == u"num"_s)
            listed << kind.count + u" as num"_s;
        else if (column == u"amount"_s)
            listed << amountOf(kind, c.listsUnitPrice) + u" as amount"_s;
        else
            listed << column;
    }
    return listed;
}

// The cards of a stocktaking's result: lost, or found.
CardSet resultSet(Stocktaking status)
{
    return status == Stocktaking::Loss ? CardSet::Lost : CardSet::Found;
}

// The cards of the status of the units, within the scope.
SqlCondition cardsOf(const AssetKind &kind, Stocktaking status, const UnitScope &scope, const QStringList &units)
{
    // The units are cut to the scope here, and the scope's own condition is added again at the
    // end. The text is appended to "where 1=1" by the callers, so each part has to begin with "
    // and".
    const QStringList covered = scope.within(units);
    SqlCondition where{kind.cardsIn(resultSet(status), {}), {}};
    // An empty "in ()" is not valid SQL, and leaving the unit condition out would widen the query.
    // The false condition makes it return no cards instead.
    if (covered.isEmpty())
        return where + SqlCondition{u" and 1=0"_s, {}};
    QStringList marks;
    QVariantList values;
    // One placeholder is made per unit and its value bound in the same order; two units give "in
    // (?,?)" with two values.
    for (const QString &unit : covered) {
        marks << u"?"_s;
        values << unit;
    }
    return where + SqlCondition{u" and %1 in ("_s.arg(kind.unitColumn) + marks.join(u',') + u")"_s, values}
           + scope.condition(kind.unitColumn);
}

// Sets the order of the registers within the losses and within the gains of the detail table.
constexpr GainLossCategory kCategories[] = {GainLossCategory::Equipment, GainLossCategory::Buildings,
                                            GainLossCategory::Furniture, GainLossCategory::Books,
                                            GainLossCategory::Clothing};

}  // namespace

QStringList GainLossCategoryCaptions()
{
    // In the order of GainLossCategory, so that a caption's position can serve as the category's
    // value.
    return {u"仪器设备类"_s, u"房屋类"_s, u"家具设备类"_s, u"图书资料类"_s, u"被服装具类"_s};
}

// A field without a caption here is shown under its own name.
QString GainLossListCaption(const QString &field)
{
    static const QHash<QString, QString> captions{{u"classifyno"_s, u"分类号"_s}, {u"name"_s, u"名称"_s}, {u"code"_s, u"编号"_s},
                                                  {u"floor"_s, u"层数"_s},         {u"num"_s, u"数量"_s},   {u"amount"_s, u"金额"_s}};
    return captions.value(field, field);
}

QString GainLossPrintedCaption(GainLossCategory category)
{
    static const QStringList captions{u"仪器设备类资产"_s, u"房屋类资产"_s, u"家具设备类资产"_s, u"图书资料类资产"_s,
                                      u"被服类资产"_s};
    return captions.at(int(category));
}

void DeclareGainLossTables(db::SchemaRegistry &schema)
{
    // Beside the six shown fields a line keeps dwbm, the unit of its card.
    DeclareScratchTable(schema, u"pypk"_s, u"name:v300, units:v20, pynum:f, pytotal:f, pknum:f, pktotal:f, dwbm:v50"_s,
                        u"inventory"_s);
}

// A blank unit code gives an empty list, which cardsOf turns into a query without results, not one
// over all units.
QStringList CoveredUnits(const db::Database &db, const Session &session, const UnitScope &scope, const QString &unitCode,
                         bool withSubunits)
{
    const QString unit = unitCode.trimmed();
    if (unit.isEmpty())
        return {};
    QStringList units{unit};
    if (withSubunits)
        units << SubUnitCodes(db, session, unit);
    // A code occurring twice is kept once, at its first place, so the chosen unit stays in front.
    units.removeDuplicates();
    return scope.within(units);
}

ListQuery GainLossList(const UnitScope &scope, GainLossCategory category, Stocktaking status, const QStringList &units)
{
    const Category &c = categoryOf(category);
    const AssetKind &kind = KindOf(c.kind);
    const SqlCondition where = cardsOf(kind, status, scope, units);
    return {u"select "_s + listedOf(c).join(u", "_s) + u" from "_s + kind.table + u" where 1=1"_s + where.text + u" order by id"_s,
            where.params};
}

// Sums the same amount column that the list shows. Without matching cards the SQL sums are null
// and come out as 0, with a row count of 0.
GainLossTotals GainLossListTotals(const db::Database &db, const UnitScope &scope, GainLossCategory category,
                                  Stocktaking status, const QStringList &units)
{
    const Category &c = categoryOf(category);
    const AssetKind &kind = KindOf(c.kind);
    const SqlCondition where = cardsOf(kind, status, scope, units);
    const QVariantMap row = db.row(u"select sum(%1) as num1, sum(%2) as total1, count(*) as n from %3 where 1=1"_s.arg(
                                       kind.count, amountOf(kind, c.listsUnitPrice), kind.table) +
                                       where.text,
                                   where.params);
    return {row.value(u"num1"_s).toDouble(), row.value(u"total1"_s).toDouble(), row.value(u"n"_s).toInt()};
}

report::LaidOutDocument GainLossListDocument(const db::Database &db, const UnitScope &scope, GainLossCategory category,
                                             Stocktaking status, const QStringList &units)
{
    const QList<QVariantMap> rows = GainLossList(scope, category, status, units).rows(db);
    const GainLossTotals totals = GainLossListTotals(db, scope, category, status, units);
    report::TableDesign design;
    design.title = status == Stocktaking::Loss ? u"有帐无物(盘亏)资产"_s : u"有物无帐(盘盈)资产"_s;
    design.unitLeft = GainLossPrintedCaption(category);
    design.unitRight = u"打印日期：{date}"_s;
    design.footerCenter = u"第 {page} 页"_s;
    // The sums are printed by the label added to the summary below, so the design gets no total
    // caption of its own.
    design.totalCaption.clear();
    design.columns = {report::tableColumn(u"分类号"_s, u"classifyno"_s, 30), report::tableColumn(u"编号"_s, u"code"_s, 30),
                      report::tableColumn(u"名称"_s, u"name"_s, 70),
                      report::tableColumn(u"数量"_s, u"num"_s, 25, Qt::AlignRight),
                      report::tableColumn(u"金额"_s, u"amount"_s, 35, Qt::AlignRight, 2)};
    report::ReportLayout layout = report::tableReport(design);
    // The label starts 2 below the existing summary, is 7 high and leaves 1 beneath it: a summary
    // of height 10 puts it at 12 and grows to 20. The space is reserved even when the line is
    // blank.
    const double y = layout.summary.height + 2;
    layout.summary.height = y + 8;
    const QString line = rows.isEmpty() ? QString()
                                        : u"合计：   数量:"_s + report::formatValue(totals.num) + u"  合计金额:"_s +
                                              report::formatValue(totals.total, 2);
    layout.summary.add(report::Element::label({0, y, layout.paper.contentWidth(), 7}, line));
    // The buildings' floor is part of the query but has no printed column, so it is left out of
    // the fields here.
    return report::layoutReport(layout, report::ReportTable::fromMaps(rows, {u"classifyno"_s, u"code"_s, u"name"_s, u"num"_s, u"amount"_s}));
}

// Collects the lines in memory and appends them in one call. The run is started inside the
// transaction, so replacing the earlier run and filling the new one take effect together at the
// commit.
ScratchRun RunGainLossTable(const db::Database &db, const Session &session, const UnitScope &scope,
                            const QStringList &units, const ScratchRun &replaced)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const ScratchRun run = StartScratchRun(db, u"pypk"_s, session, replaced);
    QList<QVariantList> lines;
    double sums[4] = {0, 0, 0, 0};   // gain quantity, gain amount, loss quantity, loss amount
    // Losses are written first, although the gain columns stand before the loss columns in each
    // line and in the sums.
    for (Stocktaking status : {Stocktaking::Loss, Stocktaking::Gain}) {
        for (GainLossCategory category : kCategories) {
            const Category &c = categoryOf(category);
            const AssetKind &kind = KindOf(c.kind);
            const SqlCondition where = cardsOf(kind, status, scope, units);
            // A register without a model to show, or with a fixed unit of measure, selects an
            // empty text, so the aliases read below exist for each register. The condition is
            // appended after arg() has run, so its text is not searched for place markers.
            const QString sql = u"select %1 as name, %2 as specify, %3 as units, %4 as q, %5 as m, %6 as dwbm from %7 where 1=1"_s.arg(
                                    kind.nameColumn, c.nameWithModel ? kind.modelColumn : u"''"_s,
                                    kind.unitOfMeasure.isEmpty() ? u"units"_s : u"''"_s, kind.count,
                                    amountOf(kind, c.tableUnitPrice), kind.unitColumn, kind.table) +
                                where.text + u" order by id"_s;
            for (const QVariantMap &card : db.rows(sql, where.params)) {
                // the name directly followed by the model, without a blank
                const QString name = card.value(u"name"_s).toString() + card.value(u"specify"_s).toString();
                const QString unit = kind.unitOfMeasure.isEmpty() ? card.value(u"units"_s).toString() : kind.unitOfMeasure;
                const double q = card.value(u"q"_s).toDouble();
                const double m = card.value(u"m"_s).toDouble();
                const bool loss = status == Stocktaking::Loss;
                // The values follow GainLossTableFields and then dwbm. A lost card with quantity 2
                // and amount 500 gives 0, 0, 2, 500; a found one gives 2, 500, 0, 0.
                lines << QVariantList{name, unit, loss ? 0.0 : q, loss ? 0.0 : m, loss ? q : 0.0, loss ? m : 0.0,
                                      card.value(u"dwbm"_s)};
                sums[loss ? 2 : 0] += q;
                sums[loss ? 3 : 1] += m;
            }
        }
    }
    // The total is a stored line like the others, with an empty dwbm. It is written even when no
    // card was found, with four zeros.
    lines << QVariantList{u"合 计："_s, u" "_s, sums[0], sums[1], sums[2], sums[3], QString()};
    AppendRows(db, run, GainLossTableFields() + QStringList{u"dwbm"_s}, lines);
    transaction.commit();
    return run;
}

// The one field order used to write, read and print the run. A change here must be matched in the
// value lists built by RunGainLossTable.
QStringList GainLossTableFields()
{
    return {u"name"_s, u"units"_s, u"pynum"_s, u"pytotal"_s, u"pknum"_s, u"pktotal"_s};
}

ListQuery GainLossTableList(const ScratchRun &run)
{
    return RunRowsList(run, GainLossTableFields());
}

// The unit code only names the unit in the heading; the lines come from the run alone and are not
// filtered by it.
report::LaidOutDocument GainLossTableDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode)
{
    const QList<QVariantMap> rows = GainLossTableList(run).rows(db);
    report::TableDesign design;
    design.title = u"固定资产盘盈盘亏明细表"_s;
    design.subtitle = u"年   月   日"_s;
    design.unitLeft = u"填报单位："_s + PrintedUnitOf(db, unitCode).shownName();
    design.unitRight = u"单位：元"_s;
    design.paper.orientation = QPageLayout::Landscape;
    // The total already stands among the run's rows, so the design must not add another.
    design.totalCaption.clear();
    design.footerLeft = u"单位负责人：        会计主管：        会计：        仓管员：        打印时间：{date}"_s;
    design.footerCenter.clear();
    design.footerRight = u"第 {page} 页"_s;
    design.columns = {report::tableColumn(u"名     称"_s, u"name"_s, 75),
                      report::tableColumn(u"计量\n单位"_s, u"units"_s, 16),
                      report::tableColumn(u"盘   赢|数 量"_s, u"pynum"_s, 24, Qt::AlignRight),
                      report::tableColumn(u"盘   赢|金 额"_s, u"pytotal"_s, 30, Qt::AlignRight, 2),
                      report::tableColumn(u"盘   亏|数 量"_s, u"pknum"_s, 24, Qt::AlignRight),
                      report::tableColumn(u"盘   亏|金 额"_s, u"pktotal"_s, 30, Qt::AlignRight, 2),
                      report::tableColumn(u"盘亏原因及处理意见"_s, QString(), 78)};
    report::ReportLayout layout = report::tableReport(design);
    // Taken by reference, so that wrapping changes the layout itself; long captions can then break
    // within narrow columns.
    for (report::Element &cell : layout.columnHeader.elements)
        cell.wrapped();
    return report::layoutReport(layout, report::ReportTable::fromMaps(rows, GainLossTableFields()));
}

}  // namespace quorin::inventory
