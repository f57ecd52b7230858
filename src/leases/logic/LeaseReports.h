#pragma once
// What the lease reports share: each run writes its lines into the scratch table fzjhzb under a run
// of its own (core/data/ScratchRuns.h), so two workstations running any of the reports at once
// never see each other's lines; the months they print; the text bounds of a month and of a year,
// compared with the date texts of the rent items ("YYYY-MM-DD", a settlement day possibly followed
// by its time); and the unit a report is about, matched by the owning-unit name of the leases.

#include <QList>
#include <QString>

#include "core/data/ScratchRuns.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

// The scratch table of the lease reports.
inline constexpr const char *kLeaseReportTable = "fzjhzb";

// Starts a run of fzjhzb for the session's operator inside the caller's writing transaction; the
// rows of `replaced` (the form's previous run) go.
ScratchRun StartLeaseReportRun(const db::Database &db, const Session &session, const ScratchRun &replaced = {});

// A month of a report: its label and its text "YYYY-MM".
struct ReportMonth {
    QString label;   // " 12月" for the previous December (the blank sorts it first), "01月" ... "11月"
    QString month;   // "2006-12", "2007-01", ...
};
// The twelve months of a report year: the previous December, then January to November of the year.
QList<ReportMonth> ReportYearMonths(int year);
// The label of a month (1-12) of the year, as ReportYearMonths gives it ("01月"; 12 gives "12月").
QString MonthLabel(int month);

// "YYYY-MM" of the year and month; the month after it (December gives the next January).
QString MonthText(int year, int month);
QString NextMonthText(int year, int month);
// The first day of the year, "YYYY-01-01": a date text before it lies in an earlier year.
QString YearStartText(int year);

// The rows of a date column in the month (the text is "YYYY-MM"): " and <column> >= ? and
// <column> < ?" bound to the month and the next, which takes every day of the month, a day with
// its time too. The column is program text.
SqlCondition InMonth(const QString &column, int year, int month);
// The rows from the year's first day through the end of the month.
SqlCondition YearThroughMonth(const QString &column, int year, int month);

// The unit a report is about, chosen in its unit list by code: refused with "请先选择单位!" when
// none is chosen, with UnitScope::outOfScopeText() when it lies outside the scope (the reports
// take the scope of every unit the operator may see), and returns its name, which the leases name
// in zrbm.
QString ReportedUnitName(const db::Database &db, const UnitScope &scope, const QString &unitCode);

// The leases a report reads: "ry_zdd" rows whose owning unit (zrbm) is the name and that were
// registered under a unit of the scope: " and zrbm=? and <dwbm in the scope>".
SqlCondition LeasesOfUnit(const UnitScope &scope, const QString &unitName);

}  // namespace quorin::leases
