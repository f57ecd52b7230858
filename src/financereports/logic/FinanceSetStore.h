#pragma once
// The stored special and quarterly report sets (n_czb_gzbb): the sums of a set of units' tables
// into the page grids, the save of one page as a unit's table for a period,
// and the data page's list of a unit's stored rows with its edit of one cell in place.
//
// Sums read every stored figure with the program's one figure reader (thousands commas accepted,
// any other text 0) and put each summed line at the grid row equal to its pxl. A save replaces
// the unit's table of the period in one transaction, one save of a unit's table at a time, and is
// refused when the stored rows changed since the form loaded them.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ListQuery.h"
#include "core/data/RunLock.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "financereports/logic/FinanceSetPages.h"

namespace quorin {
struct Session;
}

namespace quorin::financereports {

// The run of every writer of the units' table of a period (the page saves, the data page's edits):
// a run over many units takes it with their codes, or with none for every unit (RunLock.h), and
// waits for each save of one of them.
RunKey SetTableRun(const QString &table, const QStringList &units, const QString &period);

// Sums the special tables (pages 1 to 7) of the units for the report date into the grids: each
// page's summed columns of every line at the line's own grid row; rows where nothing is stored,
// and pages that are not in `grids`, keep what they hold. No unit (an empty list) changes nothing.
// Units outside the scope are left out.
void SumSpecialSets(const db::Database &db, const UnitScope &scope, const QStringList &units,
                    const QString &reportDate, SetGrids &grids);
// The same for the quarterly tables (pages 8 and 9) of the period ("2013三季度").
void SumQuarterlySets(const db::Database &db, const UnitScope &scope, const QStringList &units,
                      const QString &period, SetGrids &grids);

// The click on a unit: the window's choice of units `chosen` (a run of lsh) becomes the unit alone.
// Returns the units to sum: the unit, or none when the operator may not see it.
QStringList SelectOneUnit(const db::Database &db, const Session &session, const QString &unit, ScratchRun &chosen);
// "    统   计     " on a unit: the window's choice becomes the units below it that the operator
// may see, down to eleven levels (FillSelectedUnits), less the unit itself and every summary unit
// (hzbz "汇总"), in one transaction. Returns the chosen codes, in code order.
QStringList SelectReportingUnitsBelow(const db::Database &db, const Session &session, const QString &unit,
                                      ScratchRun &chosen);

// One stored table as a form loaded it: its rows (pxl and a1..a16 as text, NULL read as empty),
// in pxl order.
struct StoredSetTable {
    QString unit;
    QString table;
    QString period;
    QList<QVariantMap> rows;
};
StoredSetTable LoadSetTable(const db::Database &db, const UnitScope &scope, const QString &unit,
                            const QString &table, const QString &period);

struct SetPageSave {
    QString unit;        // dwdm of the chosen unit
    SetPage page = SetPage::Cover;
    QString period;      // the report date (special pages) or the quarterly period
    StoredSetTable loaded;   // LoadSetTable's result for the unit, table and period (or the last save's)
    // The caller's transaction already holds the table's run lock of the period over every unit it
    // saves (an import of many units): the save takes no lock of its own for the unit, so that a
    // run over thousands of units holds a few locks, not a few per unit.
    bool runLockHeld = false;
};
// "该页的报表不能保存！": the page stores no table.
QString SetPageNotSavedText();
// Stores the grid's saved rows as the unit's table of the page for the period, in place of every
// row of that unit, table and period: one row per saved grid row (pxl = the row), the page's
// saved columns under their value rules, one vrk_guid for the save. One transaction, one save of
// the unit's table at a time; refuses a page that stores nothing (SetPageNotSavedText()), an empty
// unit or period, a unit outside the scope and a table another workstation changed since it was
// loaded (ChangedByOtherText()). Returns the table as stored now, which the form keeps as loaded.
StoredSetTable SaveSetPage(const db::Database &db, const UnitScope &scope, const SetPageSave &save,
                           const SetGrid &grid);

// The data page: the unit's stored rows of every table for the period, ordered by table and pxl,
// with a1..a13, pxl, biaoshi, times, dwname (and the row's vrk_guid, hidden). Refuses a unit
// outside the scope.
QList<QVariantMap> DataPageRows(const db::Database &db, const UnitScope &scope, const QString &unit,
                                const QString &period);
// The data page's columns and their captions: a1..a13 "项目1".."项目13", pxl "序号", biaoshi
// "报表类型", times "时间", dwname "单位名称".
QList<std::pair<QString, QString>> DataPageColumns();

struct DataCellSave {
    QVariantMap loaded;   // the row as DataPageRows gave it (or the last save returned)
    QString column;       // a1..a13
    QString text;         // the new text
};
// Writes one edited cell into its stored row, found by the loaded row's unit, table, period, pxl,
// vrk_guid and shown values. Refuses a column that is not a1..a13, a unit outside the scope and a
// row another workstation changed or removed since it was loaded (ChangedByOtherText()). Returns
// the row as stored now.
QVariantMap SaveDataCell(const db::Database &db, const UnitScope &scope, const DataCellSave &save);

}  // namespace quorin::financereports
