/*
 * Sums, loads, saves and edits the rows of n_czb_gzbb behind the finance sets. A sum goes page by
 * page: the page's sheet names the stored columns, the units' rows are added up by line, and the
 * figures land in the grid cells of the same row. Both writers follow one pattern: the caller
 * hands back the rows it loaded, a writing transaction takes the run of SetTableRun, the stored
 * rows are compared with the loaded ones, and the rows as now stored are returned for the next
 * save. Helpers shared by loading and comparing read NULL as empty text, so the two sides agree.
 */
#include "financereports/logic/FinanceSetStore.h"

#include <QDate>
#include <QPoint>
#include <QRegularExpression>

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "financereports/logic/StoredTextTables.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// Loading, comparing and inserting a page's table use this one width, so a column beyond it would
// be dropped when a save replaces the rows.
constexpr int kSetStoredColumns = 16;   // a1..a16: what a page of the sets saves
constexpr int kSetDataColumns = 13;     // a1..a13: what the data page shows and edits

// A summed figure as the grids show it: its shortest form, to two decimals at most.
QString SetSumText(double value)
{
    // A tiny negative sum such as -0.001 can round to negative zero; it compares equal to 0 and is
    // replaced by plain 0.0, so no sign is shown.
    const double rounded = RoundHalfAway(value, 2);
    return NumberText(rounded == 0 ? 0.0 : rounded);
}

// The stored column a cell of a page is saved into, as the number of its a<n> field.
int SetStoredColumnOf(const report::SheetCell &cell)
{
    // Drops the leading letter of the first stored name: "a12" gives 12. 0 means the cell is
    // stored nowhere.
    return cell.stored.isEmpty() ? 0 : cell.stored.first().mid(1).toInt();
}

// Each summed cell of the page takes the sum of its stored column on its line, where some unit
// stored that line; a line none stored, and a cell the layout keeps for a caption, stay as they are.
void PlaceSetSums(const SetPageInfo &page, const RowSums &sums, SetGrid &grid)
{
    // The figures are gathered by cell name first and then put into the grid in one call.
    report::SheetCells placed;
    for (const QString &name : page.sheet.summed) {
        // Every name in `summed` must be a cell of the sheet, as the pointer is used without a
        // test.
        const report::SheetCell *cell = page.sheet.cell(name);
        const auto line = sums.constFind(cell->gridRow);
        // The sums are keyed by pxl, which is the grid row. Skipping a line without sums keeps the
        // template's text there instead of writing 0.
        if (line == sums.cend() || grid.isLabelCell(cell->gridColumn, cell->gridRow))
            continue;
        placed.insert(name, SetSumText(line.value().value(SetStoredColumnOf(*cell))));
    }
    report::PutGridCells(page.sheet, placed, grid);
}

// Expects the period already trimmed, as both public callers pass it. Only pages of the given
// family that have a table take part.
void SumSetPages(const db::Database &db, const UnitScope &scope, const QStringList &units, const QString &period,
              SetFamily family, SetGrids &grids)
{
    if (units.isEmpty())
        return;
    for (const SetPageInfo &page : SetPages()) {
        // Testing for the page first also keeps grids[page.page] below from adding an empty grid
        // for a page the caller left out.
        if (page.family != family || page.table.isEmpty() || !grids.contains(page.page))
            continue;
        // Each column is asked for once, though it has a cell on many lines: "a3_2" and "a3_5"
        // both give column 3.
        QList<int> columns;
        for (const QString &name : page.sheet.summed)
            if (const int column = SetStoredColumnOf(*page.sheet.cell(name)); !columns.contains(column))
                columns << column;
        PlaceSetSums(page, SumStoredTextRowsOfUnits(db, scope, units, page.table, period, columns), grids[page.page]);
    }
}

QString SetStoredColumnList(int count)
{
    QStringList columns;
    for (int n = 1; n <= count; ++n)
        columns << u"a%1"_s.arg(n);
    return columns.join(u", "_s);
}

// The captions a refused cell is named by: the data page's ("项目n"), which a page's columns
// continue.
FieldCaptions SetCellCaptions()
{
    // Covers all sixteen columns, because page saves and data page edits name their refused cells
    // from the same captions.
    FieldCaptions captions;
    for (int n = 1; n <= kSetStoredColumns; ++n)
        captions.insert(u"a%1"_s.arg(n), u"项目%1"_s.arg(n));
    return captions;
}

// A stored text as the loaders hand it on: NULL is empty.
QString SetStoredText(const QVariant &value)
{
    return value.isNull() ? u""_s : value.toString();
}

// A field missing from the row reads as empty, just like a stored NULL.
QString SetRowKey(const QVariantMap &row, const char *field)
{
    return SetStoredText(row.value(QString::fromLatin1(field)));
}

// The condition that finds a data page row as it was loaded: its keys and every shown cell.
SqlCondition SetDataRowCondition(const QVariantMap &row)
{
    // The text starts with " and", so callers must put it behind another condition, such as 1=1.
    // The parameters have to follow the order of the question marks.
    SqlCondition c;
    c.text = u" and dwbm=? and coalesce(biaoshi,'')=? and coalesce(times,'')=? and coalesce(pxl,-1)=? "
             u"and coalesce(vrk_guid,'')=?"_s;
    // NULL pxl is compared as -1 on both sides, since an equality test with NULL would never find
    // the row.
    const QVariant pxl = row.value(u"pxl"_s);
    c.params = {SetRowKey(row, "dwbm"), SetRowKey(row, "biaoshi"), SetRowKey(row, "times"), pxl.isNull() ? -1 : pxl.toInt(),
                SetRowKey(row, "vrk_guid")};
    for (int n = 1; n <= kSetDataColumns; ++n) {
        // Each pass adds one question mark and one parameter together, which keeps the two in
        // step.
        c.text += u" and coalesce(a%1,'')=?"_s.arg(n);
        c.params << SetStoredText(row.value(u"a%1"_s.arg(n)));
    }
    return c;
}

QList<QVariantMap> ReadSetDataRows(const db::Database &db, const QString &where, const QVariantList &params)
{
    QList<QVariantMap> rows;
    for (QVariantMap row :
         db.rows(u"select %1, pxl, biaoshi, times, dwname, vrk_guid, dwbm from n_czb_gzbb where %2 "
                 u"order by dwbm, times, biaoshi, pxl"_s.arg(SetStoredColumnList(kSetDataColumns), where),
                 params)) {
        // pxl alone keeps its NULL, which SetDataRowCondition needs to tell a row without a number
        // from row 0.
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key() != u"pxl"_s)
                it.value() = SetStoredText(it.value());
        rows << row;
    }
    return rows;
}

// A special table's period is a calendar date "YYYY-MM-DD", a quarterly one a year and a quarter.
bool IsSetPeriod(SetFamily family, const QString &period)
{
    // Seven characters are four of year and three of quarter: "2013三季度" splits into 2013 and
    // "三季度".
    if (family == SetFamily::Quarterly)
        return period.size() == 7 && period.left(4).toInt() > 0 && QuarterNames().contains(period.mid(4));
    // The pattern fixes length and hyphens, the parse then checks the calendar: "2013-02-30" fits
    // the pattern but is refused as no real day.
    static const QRegularExpression isoDate(u"^[0-9]{4}-[0-9]{2}-[0-9]{2}$"_s);
    return isoDate.match(period).hasMatch() && QDate::fromString(period, Qt::ISODate).isValid();
}

}  // namespace

// Page saves and cell edits both build their key here. A writer with a differently built key would
// not wait for them.
RunKey SetTableRun(const QString &table, const QStringList &units, const QString &period)
{
    return RunKey{u"n_czb_gzbb/"_s + table, units, period};
}

void SumSpecialSets(const db::Database &db, const UnitScope &scope, const QStringList &units,
                    const QString &reportDate, SetGrids &grids)
{
    // SaveSetPage stores the period trimmed, so the same trimming here lets the text comparison
    // find the rows.
    SumSetPages(db, scope, units, reportDate.trimmed(), SetFamily::Special, grids);
}

void SumQuarterlySets(const db::Database &db, const UnitScope &scope, const QStringList &units,
                      const QString &period, SetGrids &grids)
{
    SumSetPages(db, scope, units, period.trimmed(), SetFamily::Quarterly, grids);
}

QStringList SelectOneUnit(const db::Database &db, const Session &session, const QString &unit, ScratchRun &chosen)
{
    const QString code = unit.trimmed();
    // One test decides both the saved choice and the returned list, so the units summed are those
    // the window has chosen.
    const bool visible = !code.isEmpty() && session.unitScopeOfVisibleUnits().contains(code);
    // a unit the operator may not see leaves the selection empty, as it sums nothing
    SaveCheckedUnits(db, session, visible ? QStringList{code} : QStringList(), chosen);
    return visible ? QStringList{code} : QStringList();
}

QStringList SelectReportingUnitsBelow(const db::Database &db, const Session &session, const QString &unit,
                                      ScratchRun &chosen)
{
    const QString code = unit.trimmed();
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The work is done on a copy, and `chosen` is set only after the commit; a failure on the way
    // leaves the caller's run as it was.
    ScratchRun run = chosen;
    FillSelectedUnits(db, session, code, run);
    // Limited to this run's id, so other windows' choices in lsh stay. The unit and the summary
    // units are taken out only after the fill has put them in.
    db.execute(u"delete from lsh where runid=? and (lsh=? or lsh in (select dwdm from hzfmb where hzbz='汇总'))"_s,
               {run.id, code});
    // Read before the commit, so the returned codes are exactly the choice being committed.
    const QStringList units = ChosenUnitCodes(db, run);
    transaction.commit();
    chosen = run;
    return units;
}

StoredSetTable LoadSetTable(const db::Database &db, const UnitScope &scope, const QString &unit,
                            const QString &table, const QString &period)
{
    StoredSetTable loaded{unit.trimmed(), table, period.trimmed(), {}};
    scope.require(loaded.unit);
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    const QString columns = SetStoredColumnList(kSetStoredColumns);
    // Ordering by the value columns after pxl gives rows that share a pxl a steady order, so two
    // loads of unchanged figures can be compared row by row.
    for (const QVariantMap &r :
         db.rows(u"select pxl, vrk_guid, %1 from n_czb_gzbb where dwbm=? and biaoshi=? and times=?%2 order by pxl, %1"_s.arg(
                     columns, inScope.text),
                 QVariantList{loaded.unit, loaded.table, loaded.period} + inScope.params)) {
        QVariantMap row;
        // The number is brought to int whatever type the driver gives, and NULL stays an empty
        // variant, distinct from row 0.
        row.insert(u"pxl"_s, r.value(u"pxl"_s).isNull() ? QVariant() : QVariant(r.value(u"pxl"_s).toInt()));
        // Each save writes a new vrk_guid, so a table saved again with the same figures still
        // differs from an earlier load.
        row.insert(u"vrk_guid"_s, SetStoredText(r.value(u"vrk_guid"_s)));
        for (int n = 1; n <= kSetStoredColumns; ++n)
            row.insert(u"a%1"_s.arg(n), SetStoredText(r.value(u"a%1"_s.arg(n))));
        loaded.rows << row;
    }
    return loaded;
}

QString SetPageNotSavedText()
{
    return u"该页的报表不能保存！"_s;
}

// The plain checks run before the transaction opens. Inside it the order matters: lock and
// compare, delete, insert, read back, commit. A refusal at any step leaves before the commit.
StoredSetTable SaveSetPage(const db::Database &db, const UnitScope &scope, const SetPageSave &save,
                           const SetGrid &grid)
{
    const SetPageInfo &page = SetPageOf(save.page);
    if (!page.isSaved())
        throw Refusal(SetPageNotSavedText());
    const QString unit = save.unit.trimmed();
    const QString period = save.period.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    if (period.isEmpty())
        throw Refusal(u"请先选择报表期间！"_s);
    // The page's family picks the form: "2013-12-31" is refused for a quarterly page and "2013三季度"
    // for a special one.
    if (!IsSetPeriod(page.family, period))
        throw Refusal(u"报表期间“%1”不正确，请重新选择。"_s.arg(period));
    scope.require(unit);
    // what the form holds as loaded must be this table's rows: another unit's or period's are no
    // reference for this one
    if (save.loaded.unit != unit || save.loaded.table != page.table || save.loaded.period != period)
        throw Refusal(u"报表的单位或期间已改变，请重新调出后再保存。"_s);

    db::Transaction transaction(db, db::TransactionStart::Writing);
    // Handed over as a function, so that the rows can be read once the lock is held and not
    // before.
    const auto readNow = [&] { return LoadSetTable(db, scope, unit, page.table, period).rows; };
    if (save.runLockHeld)
        RequireSameRows(save.loaded.rows, readNow());
    else
        RequireStillAsLoaded(db, SetTableRun(page.table, {unit}, period), save.loaded.rows, readNow);
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    // Removes the unit's whole table for the period, including rows at grid rows the page does not
    // save.
    db.execute(u"delete from n_czb_gzbb where times=? and biaoshi=? and dwbm=?"_s + inScope.text,
               QVariantList{period, page.table, unit} + inScope.params);
    QStringList columns;
    for (int n = 1; n <= kSetStoredColumns; ++n)
        columns << u"a%1"_s.arg(n);
    // These five names must stand in the order in which the values are appended to each row below.
    columns << u"pxl"_s << u"biaoshi"_s << u"times"_s << u"vrk_guid"_s << u"dwbm"_s;
    // Made once outside the loop, so all rows of one save share it.
    const QString guid = NewGuidStr();
    db::BatchInsert batch = db.batchInsert(u"n_czb_gzbb"_s, columns);
    for (const SavedSetRow &row : SavedSetRows(page, grid)) {
        QVariantList values;
        // A null QString marks a column this line does not save and is stored as NULL; an empty
        // text stays a text.
        for (const QString &value : row.values)
            values << (value.isNull() ? QVariant() : QVariant(value));
        values << row.pxl << page.table << period << guid << unit;
        CheckRowValues(u"n_czb_gzbb"_s, columns, values, SetCellCaptions());
        batch.add(values);
    }
    batch.finish();
    // Read back after the batch is finished and before the commit, so the result holds all rows
    // with their new vrk_guid. A form that kept its old rows would be refused at its next save.
    StoredSetTable stored = LoadSetTable(db, scope, unit, page.table, period);
    transaction.commit();
    return stored;
}

QList<QVariantMap> DataPageRows(const db::Database &db, const UnitScope &scope, const QString &unit,
                                const QString &period)
{
    const QString code = unit.trimmed();
    scope.require(code);
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    // The parameters follow the text: unit, period, then those of the scope condition.
    return ReadSetDataRows(db, u"dwbm=? and times=?"_s + inScope.text, QVariantList{code, period.trimmed()} + inScope.params);
}

QList<std::pair<QString, QString>> DataPageColumns()
{
    QList<std::pair<QString, QString>> columns;
    for (int n = 1; n <= kSetDataColumns; ++n)
        columns << std::pair{u"a%1"_s.arg(n), u"项目%1"_s.arg(n)};
    // The rows also carry vrk_guid and dwbm, which are not listed as columns but are needed to
    // find the row again in SaveDataCell.
    columns << std::pair{u"pxl"_s, u"序号"_s} << std::pair{u"biaoshi"_s, u"报表类型"_s}
            << std::pair{u"times"_s, u"时间"_s} << std::pair{u"dwname"_s, u"单位名称"_s};
    return columns;
}

QVariantMap SaveDataCell(const db::Database &db, const UnitScope &scope, const DataCellSave &save)
{
    bool isCell = false;
    // The column name goes into the SQL text, where it cannot be a bound parameter, so only an
    // exact "a1" to "a13" passes; "A1" and "a14" are refused.
    for (int n = 1; n <= kSetDataColumns && !isCell; ++n)
        isCell = save.column == u"a%1"_s.arg(n);
    if (!isCell)
        throw Refusal(u"该列不能修改！"_s, save.column);
    const QString unit = SetRowKey(save.loaded, "dwbm");
    scope.require(unit);
    CheckRowValues(u"n_czb_gzbb"_s, {save.column}, {save.text}, SetCellCaptions());

    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The same key as a page save of this unit, table and period, so an edit and a save of one
    // table wait for each other.
    LockRun(db, SetTableRun(SetRowKey(save.loaded, "biaoshi"), {unit}, SetRowKey(save.loaded, "times")));
    const SqlCondition loaded = SetDataRowCondition(save.loaded);
    // the row is written only where it still holds what was loaded: none found is another's change
    if (db.execute(u"update n_czb_gzbb set %1=? where 1=1"_s.arg(save.column) + loaded.text,
                   QVariantList{save.text} + loaded.params) == 0)
        throw Refusal(ChangedByOtherText());
    QVariantMap written = save.loaded;
    written.insert(save.column, save.text);
    // After the update the row no longer meets the loaded condition. With a3 changed from "5" to
    // "7", it is found again by "7" and the other loaded values.
    const SqlCondition now = SetDataRowCondition(written);
    const QList<QVariantMap> rows = ReadSetDataRows(db, u"1=1"_s + now.text, now.params);
    transaction.commit();
    // If the stored text does not read back equal to the new one, no row is found and the loaded
    // row with the new text is returned instead.
    return rows.isEmpty() ? written : rows.first();
}

}  // namespace quorin::financereports
