/*
 * Builds the queries and pages that show stored class statistics again, with sums over units as
 * its only arithmetic. A viewer definition picks the table, the fields and whether the year
 * filters; ClassTableUnitRows or ClassTableSums turns it into a ListQuery, which
 * ClassTableDocument runs and lays out by the same field list. The change table takes another
 * path: ChangeTableGrid places rows of gzbdb as texts in twelve fixed rows, and
 * ChangeTableGridDocument turns those texts back into numbers for the page.
 */
#include "quickreports/logic/ClassTableViewers.h"

#include "core/data/Refusal.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "statistics/logic/ClassTablePrints.h"
#include "statistics/logic/ElevenClassChangeTable.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

namespace {

// classify and name must stay the first two: ClassTableSums groups by them and sums every field
// from the third on.
const QStringList kHoldingFields{u"classify"_s, u"name"_s, u"price"_s, u"total"_s};

// The class rows first in code order, a total row (no class) last.
const QString kClassOrder = u" order by case when coalesce(classify,'')='' then 1 else 0 end, classify"_s;

// Empty for a viewer whose rows do not depend on the year, so a blank year is accepted there.
// Otherwise the year is trimmed and bound as a parameter.
SqlCondition YearCondition(const ClassTableViewer &viewer, const QString &year)
{
    if (!viewer.byYear)
        return {};
    if (year.trimmed().isEmpty())
        throw Refusal(u"请先选择统计年度！"_s, u"nd"_s);
    return {u" and nd=?"_s, {year.trimmed()}};
}

}  // namespace

const QList<ClassTableViewer> &ClassTableViewers()
{
    // The values follow the member order of ClassTableViewer, so the two flags after the table are
    // changes and byYear: hz11zj, with true and false, is a change table that ignores the year.
    static const QList<ClassTableViewer> viewers{
        {u"hz11tj"_s, u"固定资产十一类统计表"_s, u"gz11tj"_s, false, true, 50, false, u"单位名称"_s},
        {u"hz6zj"_s, u"固定资产六类增减表"_s, u"gz6zj"_s, true, true, 50, false, u"单位列表"_s},
        {u"hz11zj"_s, u"固定资产十一类增减表"_s, u"sbgz11zj"_s, true, false, 40, true, u"单位列表"_s},
        {u"hz4tj"_s, u"预算单位资产四类统计表"_s, u"gz4tj"_s, false, true, 40, false, u"单位列表"_s},
        {u"hz4zj"_s, u"预算单位资产四类增减表"_s, u"gz4zj"_s, true, true, 40, false, u"单位列表"_s},
        {u"hz16tj"_s, u"固定资产十六类统计表"_s, u"gz16tj"_s, false, true, 50, false, u"单位名称"_s},
        {u"hz16zj"_s, u"固定资产十六类增减表"_s, u"gz16zj"_s, true, true, 40, true, u"单位列表"_s},
    };
    return viewers;
}

const ClassTableViewer &ClassTableViewerOf(const QString &unit)
{
    for (const ClassTableViewer &v : ClassTableViewers())
        if (v.unit == unit)
            return v;
    // An unknown unit gets the first viewer, hz11tj, instead of an error, so the order of the list
    // matters. The reference stays valid because the list is static.
    return ClassTableViewers().first();
}

QStringList ClassTableYears(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition units = scope.condition(u"dwbm"_s);
    QStringList years;
    // gz16tj supplies the years whatever table a viewer reads; rows with a null or empty nd give
    // no year.
    for (const QVariantMap &r :
         db.rows(u"select distinct nd from gz16tj where coalesce(nd,'')<>''"_s + units.text + u" order by nd"_s, units.params))
        years << r.value(u"nd"_s).toString();
    return years;
}

QStringList ClassTableFields(const ClassTableViewer &viewer)
{
    return viewer.changes ? statistics::IncreaseDecreaseFields() : kHoldingFields;
}

QHash<QString, QString> ClassTableCaptions(const ClassTableViewer &viewer)
{
    if (!viewer.changes)
        return {{u"classify"_s, u"类别"_s}, {u"name"_s, u"资产分类名"_s}, {u"price"_s, u"数量（或面积）"_s},
                {u"total"_s, u"金  额"_s}};
    return {{u"classify"_s, u"类别"_s},       {u"name"_s, u"类名"_s},           {u"startnum"_s, u"期初数"_s},
            {u"starttotal"_s, u"期初金额"_s}, {u"addnum"_s, u"本期增加数"_s},   {u"addtotal"_s, u"本期增加金额"_s},
            {u"subnum"_s, u"本期减少数"_s},   {u"subtotal"_s, u"本期减少金额"_s}, {u"endnum"_s, u"期末数"_s},
            {u"endtotal"_s, u"期末金额"_s}};
}

ListQuery ClassTableUnitRows(const ClassTableViewer &viewer, const UnitScope &scope, const QString &unit,
                             const QString &year)
{
    // Parameters are bound by position, so text and values are joined in one order: unit, year
    // where it counts, scope.
    const SqlCondition where = SqlCondition{u" and dwbm=?"_s, {unit.trimmed()}} + YearCondition(viewer, year) +
                               scope.condition(u"dwbm"_s);
    return {u"select "_s + ClassTableFields(viewer).join(u", "_s) + u" from "_s + viewer.table + u" where 1=1"_s +
                where.text + kClassOrder,
            where.params};
}

ListQuery ClassTableSums(const ClassTableViewer &viewer, const UnitScope &scope, const QStringList &units,
                         const QString &year)
{
    // Units outside the scope are dropped silently; the request is refused only when none is left,
    // and before the year is checked.
    const QStringList within = scope.within(units);
    if (within.isEmpty())
        throw Refusal(u"请先选择单位后再统计"_s);
    const SqlCondition where =
        InListCondition(u"dwbm"_s, within) + YearCondition(viewer, year) + scope.condition(u"dwbm"_s);
    QStringList sums;
    // mid(2) skips classify and name. A sum keeps its field's name, as in "sum(price) as price",
    // so ClassTableDocument reads summed rows just like one unit's rows.
    for (const QString &f : ClassTableFields(viewer).mid(2))
        sums << u"sum(%1) as %1"_s.arg(f);
    // Grouping by both columns means that a class stored under two names gives two rows.
    return {u"select classify, name, "_s + sums.join(u", "_s) + u" from "_s + viewer.table + u" where 1=1"_s +
                where.text + u" group by classify, name"_s + kClassOrder,
            where.params};
}

report::LaidOutDocument ClassTableDocument(const db::Database &db, const ClassTableViewer &viewer, const ListQuery &rows,
                                           const QString &unitName)
{
    const QString unitLine = u"单位："_s + unitName.left(viewer.nameLength);
    const statistics::ClassTablePaper paper{QPageSize::A4, QPageLayout::Landscape};
    const report::ReportLayout layout = viewer.changes
                                            ? statistics::ChangesTableLayout(viewer.caption, unitLine, QString(), paper)
                                            : statistics::HoldingsTableLayout(viewer.caption, unitLine, paper);
    // The query runs only here, so the page shows the table as it is now, not as it was when a
    // grid was filled earlier.
    QList<QVariantMap> data = rows.rows(db);
    return report::layoutReport(layout, report::ReportTable::fromMaps(data, ClassTableFields(viewer)));
}

QStringList ChangeTableRowCaptions()
{
    // The position is the grid row: ChangeTableGrid puts code n at index n - 1 and the total at
    // index 11, so reordering these would mislabel the figures.
    return {u"1.土地"_s,           u"2.房屋及构筑物"_s,   u"3.通用设备"_s,       u"4.专用设备"_s,
            u"5.交通运输入设备"_s, u"6.电气设备"_s,       u"7.电子及通迅设备"_s, u"8.仪器仪表及量具"_s,
            u"9.文艺体育设备"_s,   u"10.图书文物陈列品"_s, u"11.家具及其他"_s,    u"合  计:"_s};
}

QList<QStringList> ChangeTableGrid(const db::Database &db, const UnitScope &scope, const QString &unit)
{
    const QStringList figures = statistics::ChangeTableFigures();
    QList<QStringList> grid;
    for (int i = 0; i < 12; ++i)
        grid << QStringList(figures.size(), QString());
    const SqlCondition where = SqlCondition{u" and dwbm=?"_s, {unit.trimmed()}} + scope.condition(u"dwbm"_s);
    // When two rows share a code, the one with the higher xh wins: it overwrites all the figures
    // of the earlier one, and nothing is added up.
    for (const QVariantMap &r : db.rows(u"select * from gzbdb where 1=1"_s + where.text + u" order by xh"_s, where.params)) {
        const QString code = r.value(u"code"_s).toString().trimmed();
        bool isCode = false;
        // Comparing as a number makes "01" and "1" both land on row 0 and "11" on row 10, while
        // "12" or a text is skipped.
        const int n = code.toInt(&isCode);
        int row = -1;
        // Only a row without a code can be the total, known by its name with spaces removed on
        // both sides, since such captions are often padded.
        if (isCode && n >= 1 && n <= 11)
            row = n - 1;
        else if (code.isEmpty() && r.value(u"name"_s).toString().remove(u' ') == statistics::ChangesTotalName().remove(u' '))
            row = 11;
        if (row < 0)
            continue;
        // A null figure becomes an empty cell, which keeps it apart from a stored zero.
        for (int c = 0; c < figures.size(); ++c)
            grid[row][c] = r.value(figures.at(c)).isNull() ? QString() : NumberText(r.value(figures.at(c)).toDouble());
    }
    return grid;
}

report::LaidOutDocument ChangeTableGridDocument(const QList<QStringList> &grid, const QString &unitName,
                                                const QString &start, const QString &end)
{
    const QStringList figures = statistics::ChangeTableFigures();
    const QStringList captions = ChangeTableRowCaptions();
    QList<QVariantMap> rows;
    for (int i = 0; i < grid.size() && i < captions.size(); ++i) {
        QVariantMap row{{u"name"_s, captions.at(i)}};
        // An empty cell, or one beyond the end of a short row, is left out of the map, so the
        // layout gets no value there rather than 0.
        for (int c = 0; c < figures.size(); ++c)
            if (!grid.at(i).value(c).isEmpty())
                row.insert(figures.at(c), grid.at(i).value(c).toDouble());
        rows << row;
    }
    const report::ReportLayout layout =
        statistics::ElevenClassChangeTableLayout(u"单位："_s + unitName.left(50), statistics::PeriodLine(start, end));
    return report::layoutReport(layout, report::ReportTable::fromMaps(rows, figures + QStringList{u"name"_s}));
}

}  // namespace quorin::quickreports
