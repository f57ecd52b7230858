#pragma once
// The check of the balance sheets' fixed-asset values against the cards (资产负债表原值查错). For
// one unit, or for every reporting unit under a chosen unit, the value of its cards at the
// beginning and at the end of the report year (the grand total of its eleven-class holdings table
// as of the last day of the year before and as of the check date) is compared with the fixed-asset
// line of its finance-format balance sheets of the check date (a3 the beginning, a4 the end), and
// its finance report set of the year is counted for completeness.
//
// The check writes nothing: the units are handed to the eleven-class totals directly, and a
// unit's kind (a summary unit is one with units under it) is computed from the unit library.
//
// Result lines have the nine columns of the result list: 0 the unit's name, 1 to 3 the card value,
// the balance-sheet value and their difference at the beginning, 4 to 6 the same at the end (each
// "0.00", filled only where the two differ as "0.00" texts), 7 the report-set mark ("报表不全", or
// the check's mark of a complete set), 8 "A" followed by the unit code (the all-unit check).

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/UnitScope.h"
#include "report/GridTemplate.h"

namespace quorin {
struct Session;
}

namespace quorin::db {
class Database;
}

namespace quorin::financereports {

enum class BalanceSide {
    Beginning,   // a3, the beginning of the year
    End,         // a4, the end of the year
};

// The fixed-asset value of the unit's balance sheets of the date: the fixed-asset line of each of
// the institution, administrative and enterprise sheet (report/BalanceSheets.h: line 12, 9 and 28
// of the plain layouts, 14 and 10 of a sheet written in the 2014 layouts), added up, a sheet
// without the line adding 0. Figures are read as the sums read them ("1,234.50").
double BalanceSheetFixedAssets(const db::Database &db, const QString &unit, const QString &date, BalanceSide side);

// The check date a form opens with: the report year of the settings (the first four characters of
// 单位信息/nd) followed by "-12-31", or "2012-12-31" when that is no date.
QString DefaultCheckDate();

// The last day of the year before the check date's year ("2014-12-31" gives "2013-12-31").
QString CheckYearStart(const QString &checkDate);

// The marks of column 7: an incomplete report set, and a complete one in the one-unit check and in
// the all-unit check.
QString IncompleteReportSetMark();
QString CompleteMarkOfOneUnit();
QString CompleteMarkOfAllUnits();

// The one-unit check: its result line (columns 0 to 8, the name and figures only where they
// differ, the mark always) and the unit's two balance sheets of the check date, each line's
// cells a1 to a8 in the order of pxl (shown from row 5 of the sheets' grids).
struct UnitBalanceCheck {
    QStringList line;
    QList<QStringList> administrative;   // 行政资产负债表
    QList<QStringList> institution;      // 事业单位资产负债表
};
// Refuses a check date that is no date and a unit outside the scope.
UnitBalanceCheck CheckUnitBalance(const db::Database &db, const Session &session, const UnitScope &scope,
                                  const QString &unit, const QString &checkDate);

// The all-unit check: the reporting units of the chosen unit's tree (the unit and eleven levels
// below it, the units barred for the operator left out), in the order of the tree, level by level;
// a line for each unit whose values differ at either date or whose report set is incomplete.
// `progress` gets the position and the maximum (the units + 2) as the check goes on.
QList<QStringList> CheckAllUnitsBalance(const db::Database &db, const Session &session, const UnitScope &scope,
                                        const QString &chosenUnit, const QString &checkDate,
                                        const std::function<void(int position, int maximum)> &progress = {});

// The result list's layout: nine columns, the two caption rows with their merged cells.
report::GridTemplate BalanceCheckGridLayout();
// The result list written as a workbook: the caption rows as the list shows them, then the lines
// (all nine columns). Throws office::OfficeError when the file cannot be written.
void WriteBalanceCheckWorkbook(const QString &path, const QList<QStringList> &lines);

}  // namespace quorin::financereports
