/*
 * Reworks the stored tables of many units for one report date, either recalculating balance sheet
 * totals or moving old staffing tables into the newer layout. Both runs first list the units
 * without a lock, then give each unit its own writing transaction: lock, read the table, fill a
 * copy of a template grid, save, commit. Because the list may be stale by then, each run tests
 * again under the lock and skips a unit that no longer qualifies.
 */
#include "financereports/logic/ReportSetRuns.h"

#include <QPoint>
#include <utility>

#include "core/data/FieldChecks.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "financereports/logic/FinanceSetStore.h"
#include "financereports/logic/StoredTextTables.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

QString CheckedRunDate(const QString &reportDate)
{
    return CheckedDate(reportDate, {u"startdate"_s, u"报表日期"_s}, EmptyDate::Refused);
}

void PutRunCell(SetGrid &grid, int column, int row, const QString &text)
{
    // A cell outside the grid is dropped silently; the grid never grows to take it.
    if (column >= 0 && row >= 0 && column < grid.columns && row < grid.rows)
        grid.texts.insert(QPoint(column, row), text);
}

QString RunWholeNumberText(double value)
{
    const double rounded = RoundHalfAway(value, 0);
    // A value such as -0.4 can round to negative zero, which equals 0 and is replaced by plain 0.0
    // so that no minus sign shows.
    return DecimalText(rounded == 0 ? 0.0 : rounded, 0);
}

// The old staffing rows carried into the 2013 layout: old grid row -> new grid row.
constexpr std::pair<int, int> kCarriedStaffRows[] = {
    {8, 8},   {9, 10},  {10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17},
    {21, 18}, {17, 19}, {18, 20}, {19, 21}, {20, 22}, {24, 23}, {25, 24}, {26, 25}, {27, 27},
};
// Both bounds are inclusive and serve the query and the fill loop alike. Offices stay on their row
// while people move: the people of old row 9 go to row 10, its offices stay on 9.
constexpr int kCarriedFirstOfficeRow = 8;
constexpr int kCarriedLastOfficeRow = 21;

// The units whose staffing table of the date is in the old layout; with a unit, that unit alone.
QStringList OldLayoutStaffingUnitsOf(const db::Database &db, const UnitScope &scope, const QString &date, const QString &unit = {})
{
    SqlCondition where = scope.condition(u"dwbm"_s);
    // Appended after the scope's condition, so its value also comes last among the bound
    // parameters.
    if (!unit.isEmpty())
        where += SqlCondition{u" and dwbm=?"_s, {unit}};
    QStringList units;
    for (const QVariantMap &row :
         db.rows(u"select distinct dwbm from n_czb_gzbb where biaoshi=? and times=? and trim(a2)='4' "
                 u"and coalesce(a1,'') not like ?%1 order by dwbm"_s.arg(where.text),
                 QVariantList{SetPageOf(SetPage::Staffing).table, date, db::likeContaining(u"1.机关人员"_s)} + where.params))
        units << row.value(u"dwbm"_s).toString();
    return units;
}

}  // namespace

QStringList RecomputeBalanceSheets(const db::Database &db, const UnitScope &scope, const QString &reportDate,
                                   const UnitRunProgress &progress)
{
    const QString date = CheckedRunDate(reportDate);
    const QString administrative = SetPageOf(SetPage::AdministrativeBalance).table;
    const QString institution = SetPageOf(SetPage::InstitutionBalance).table;
    const SqlCondition inScope = scope.condition(u"h.dwdm"_s);
    // the units that store the sheet of their kind for the date: no sheet is made for any other
    const QList<QVariantMap> candidates = db.rows(
        u"select h.dwdm, h.a12 from hzfmb h where exists (select 1 from n_czb_gzbb g where g.dwbm=h.dwdm and g.times=? "
        u"and g.biaoshi=case when ltrim(h.a12) like '01%' then ? else ? end)%1 order by h.xx_1, h.dwdm"_s.arg(inScope.text),
        QVariantList{date, administrative, institution} + inScope.params);
    QList<std::pair<QString, SetPage>> units;
    QStringList seen;
    for (const QVariantMap &row : candidates) {
        const QString unit = row.value(u"dwdm"_s).toString().trimmed();
        // Codes are compared trimmed, so a unit listed twice in hzfmb is worked once, with the
        // kind code of its first row.
        if (seen.contains(unit))
            continue;
        seen << unit;
        // This choice must agree with the case in the query above, or the run would open a sheet
        // other than the one found there. A kind code "0101" gives the administrative sheet; an
        // empty or null one gives the institution sheet in both places.
        units.append({unit, row.value(u"a12"_s).toString().trimmed().startsWith(u"01"_s) ? SetPage::AdministrativeBalance
                                                                                           : SetPage::InstitutionBalance});
    }
    const SetGrids templates = LoadSetTemplates(date);
    QStringList recomputed;
    for (qsizetype i = 0; i < units.size(); ++i) {
        const QString &unit = units.at(i).first;
        const SetPage page = units.at(i).second;
        // Reported before the work starts, so the count is of units already passed, skipped ones
        // included.
        if (progress)
            progress(int(i), int(units.size()), unit);
        const QString table = SetPageOf(page).table;
        db::Transaction transaction(db, db::TransactionStart::Writing);
        // The lock comes before the read, so that the rows loaded are still the stored ones when
        // the save replaces them.
        LockRun(db, SetTableRun(table, {unit}, date));
        const StoredSetTable loaded = LoadSetTable(db, scope, unit, table, date);
        if (loaded.rows.isEmpty())
            continue;   // removed meanwhile
        // Starts from a fresh copy of the template, so no figure of the previous unit carries
        // over. The unit's stored figures have to be in the grid before CalcSetTotals works on it.
        SetGrids grids{{page, templates.value(page)}};
        SumSpecialSets(db, scope, {unit}, date, grids);
        CalcSetTotals(page == SetPage::AdministrativeBalance ? u"行政"_s : u"事业"_s, date, grids[page]);
        SaveSetPage(db, scope, {unit, page, date, loaded}, grids[page]);
        transaction.commit();
        // Added only after the commit, so the returned list leaves out skipped units.
        recomputed << unit;
    }
    // The closing call names no unit and is made even when there was nothing to do, as 0 of 0.
    if (progress)
        progress(int(units.size()), int(units.size()), {});
    return recomputed;
}

QStringList OldLayoutStaffingUnits(const db::Database &db, const UnitScope &scope, const QString &reportDate)
{
    return OldLayoutStaffingUnitsOf(db, scope, CheckedRunDate(reportDate));
}

// Takes the report date as given, without checking it; ConvertOldStaffingTables passes one already
// checked. People are summed per stored row number and offices taken from single rows, and the
// totals come last because they build on the carried cells.
void CarryOldStaffingTable(const db::Database &db, const UnitScope &scope, const QString &unit,
                           const QString &reportDate, SetGrid &grid)
{
    const QString table = SetPageOf(SetPage::Staffing).table;
    const RowSums people = SumStoredTextRows(db, scope, {unit, table, reportDate}, {3, 4, 5, 6, 7, 8, 9});
    for (const auto &[from, to] : kCarriedStaffRows) {
        const auto line = people.constFind(from);
        for (int c = 3; c <= 7; ++c)
            PutRunCell(grid, c, to, line == people.constEnd() ? QString(u""_s) : NumberText(line->value(c)));
        // The two amounts are added before rounding: 1.4 and 1.4 give "3", where rounding each
        // first would give 2.
        PutRunCell(grid, 8, to, RunWholeNumberText(line == people.constEnd() ? 0 : line->value(8) + line->value(9)));
    }
    // When several stored rows share a pxl, the query's order makes the one with the lowest a12,
    // then a13, win, so repeated runs pick the same offices.
    QMap<int, QVariantMap> offices;   // the first stored row of each grid row
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    for (const QVariantMap &row :
         db.rows(u"select pxl, a12, a13 from n_czb_gzbb where dwbm=? and biaoshi=? and times=? and pxl>=? and pxl<=?%1 "
                 u"order by pxl, a12, a13"_s.arg(inScope.text),
                 QVariantList{unit, table, reportDate, kCarriedFirstOfficeRow, kCarriedLastOfficeRow} + inScope.params))
        if (!offices.contains(row.value(u"pxl"_s).toInt()))
            offices.insert(row.value(u"pxl"_s).toInt(), row);
    // Runs over every row of the range, not just those found: a missing row yields empty texts,
    // which overwrite whatever the template holds there. Fields a12 and a13 land one column lower,
    // in 11 and 12, whereas a3 to a7 keep their numbers.
    for (int r = kCarriedFirstOfficeRow; r <= kCarriedLastOfficeRow; ++r) {
        const QVariantMap row = offices.value(r);
        PutRunCell(grid, 11, r, row.value(u"a12"_s).toString());
        PutRunCell(grid, 12, r, row.value(u"a13"_s).toString());
    }
    // the staffing page's totals, line 2 = lines 3 + 11 of the people's columns among them
    CalcSetTotals(u"人员"_s, reportDate, grid);
}

QString ConvertStaffingQuestion()
{
    return u"确定要提取管理局年报负债表吗？系统将先清除现有负债表数据"_s;
}

QStringList ConvertOldStaffingTables(const db::Database &db, const UnitScope &scope, const QString &reportDate,
                                     const UnitRunProgress &progress)
{
    const QString date = CheckedRunDate(reportDate);
    const QString table = SetPageOf(SetPage::Staffing).table;
    const QStringList units = OldLayoutStaffingUnitsOf(db, scope, date);
    const SetGrid layout = report::LoadGridTemplate(StaffingConversionTemplate());
    QStringList converted;
    for (qsizetype i = 0; i < units.size(); ++i) {
        const QString &unit = units.at(i);
        if (progress)
            progress(int(i), int(units.size()), unit);
        db::Transaction transaction(db, db::TransactionStart::Writing);
        LockRun(db, SetTableRun(table, {unit}, date));
        // Asked again under the lock because converting twice would shift the people twice: those
        // moved from row 9 to 10 would go on to 11.
        if (OldLayoutStaffingUnitsOf(db, scope, date, unit).isEmpty())
            continue;   // converted by another workstation meanwhile
        const StoredSetTable loaded = LoadSetTable(db, scope, unit, table, date);
        // Copied for each unit, since the carry writes into the grid and the layout is loaded just
        // once.
        SetGrid grid = layout;
        CarryOldStaffingTable(db, scope, unit, date, grid);
        SaveSetPage(db, scope, {unit, SetPage::Staffing, date, loaded}, grid);
        transaction.commit();
        converted << unit;
    }
    if (progress)
        progress(int(units.size()), int(units.size()), {});
    return converted;
}

}  // namespace quorin::financereports
