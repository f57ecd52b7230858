#pragma once
// The report-set viewer's runs over many units' stored special tables (n_czb_gzbb) of a report date:
// - "重新计算": every unit's balance sheet of the date gets its totals again from its own lines
//   (those of the 2014 layouts; a sheet of a plain layout keeps its figures) and is stored again; the administrative sheet for a unit whose kind code (hzfmb.a12) begins
//   "01", the institution sheet for any other. A unit that stores no such sheet of the date is left
//   alone: the run makes no sheet for it.
// - "提取管理局报表": every unit whose staffing table of the date is still in the old layout (its
//   line 4 is not "1.机关人员") gets it rewritten into the 2013 layout, once.
//
// Each unit is one transaction of its own, under the lock of its table of the date (the one a page
// save of that table takes), in which its table is read, worked and stored: the run never writes
// over what another workstation saved meanwhile, and a unit done stays done when a later one fails.
// Units outside the scope are neither read nor written.

#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/UnitScope.h"
#include "financereports/logic/FinanceSetPages.h"

namespace quorin::db {
class Database;
}

namespace quorin::financereports {

// Progress of a run: the units done, the units in all, the unit at work.
using UnitRunProgress = std::function<void(int done, int total, const QString &unit)>;

// "重新计算" for the report date (YYYY-MM-DD), over the units of the unit library in level-code
// order. Returns the units whose sheet was stored again. Refuses a date that is no calendar date.
QStringList RecomputeBalanceSheets(const db::Database &db, const UnitScope &scope, const QString &reportDate,
                                   const UnitRunProgress &progress = {});

// The units whose staffing table of the date is in the old layout, each once, in code order.
QStringList OldLayoutStaffingUnits(const db::Database &db, const UnitScope &scope, const QString &reportDate);

// The staffing grid of the 2013 layout (`grid`, loaded from StaffingConversionTemplate()) filled
// from the unit's old staffing table of the date: the people of the old rows carried to their new
// rows (columns 3 to 7 the sums of a3 to a7, column 8 the whole sum of a8 and a9; a row the old
// table lacks leaves 3 to 7 empty and 8 "0"), the offices of old rows 8 to 21 (a12, a13) to columns
// 11 and 12 of the same row (empty where the row is missing), row 9 the sum of rows 10 and 18, and
// the staffing totals.
void CarryOldStaffingTable(const db::Database &db, const UnitScope &scope, const QString &unit,
                           const QString &reportDate, SetGrid &grid);

// "确定要提取管理局年报负债表吗？系统将先清除现有负债表数据"
QString ConvertStaffingQuestion();

// "提取管理局报表" for the report date: each unit of OldLayoutStaffingUnits has its staffing table
// of the date replaced by the converted one (CarryOldStaffingTable), unless another workstation
// converted it meanwhile. Returns the units converted. Refuses a date that is no calendar date.
QStringList ConvertOldStaffingTables(const db::Database &db, const UnitScope &scope, const QString &reportDate,
                                     const UnitRunProgress &progress = {});

}  // namespace quorin::financereports
