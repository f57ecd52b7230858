/*
 * Supplies the lease reports with their scratch run, month texts, SQL date bounds and unit. Dates
 * are handled as text from end to end: MonthText pads year and month to fixed widths, so plain
 * string comparison follows the calendar, and the two date conditions rest on that.
 */
#include "leases/logic/LeaseReports.h"

#include "core/data/Refusal.h"
#include "core/data/Units.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

ScratchRun StartLeaseReportRun(const db::Database &db, const Session &session, const ScratchRun &replaced)
{
    return StartScratchRun(db, QString::fromLatin1(kLeaseReportTable), session, replaced);
}

QString MonthLabel(int month)
{
    return u"%1月"_s.arg(month, 2, 10, QLatin1Char('0'));
}

QList<ReportMonth> ReportYearMonths(int year)
{
    // the previous December's label has a leading blank so that it sorts before "01月"
    QList<ReportMonth> months{{u" "_s + MonthLabel(12), MonthText(year - 1, 12)}};
    // Stops at November, since a year's December opens the next year's report: 2007 runs from
    // "2006-12" to "2007-11".
    for (int month = 1; month <= 11; ++month)
        months.append({MonthLabel(month), MonthText(year, month)});
    return months;
}

QString MonthText(int year, int month)
{
    return u"%1-%2"_s.arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString NextMonthText(int year, int month)
{
    return month >= 12 ? MonthText(year + 1, 1) : MonthText(year, month + 1);
}

QString YearStartText(int year)
{
    return MonthText(year, 1) + u"-01"_s;
}

SqlCondition InMonth(const QString &column, int year, int month)
{
    // Both %1 take the column. "2007-01" sorts before "2007-01-01", and "2007-01-31 10:00" before
    // "2007-02", so no last day is needed.
    return {u" and %1>=? and %1<?"_s.arg(column), {MonthText(year, month), NextMonthText(year, month)}};
}

SqlCondition YearThroughMonth(const QString &column, int year, int month)
{
    // Starts in January, without the previous December that ReportYearMonths lists first.
    return {u" and %1>=? and %1<?"_s.arg(column), {YearStartText(year), NextMonthText(year, month)}};
}

QString ReportedUnitName(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    const QString code = unitCode.trimmed();
    if (code.isEmpty())
        throw Refusal(u"请先选择单位!"_s);
    // Checked before the name lookup, so an out-of-scope code is refused as such, whether known or
    // not.
    scope.require(code);
    const std::optional<QString> name = KnownUnitName(db, code);
    if (!name || name->isEmpty())
        throw Refusal(u"请先选择单位!"_s);
    return *name;
}

SqlCondition LeasesOfUnit(const UnitScope &scope, const QString &unitName)
{
    return SqlCondition{u" and zrbm=?"_s, {SqlText(unitName)}} + scope.condition(u"dwbm"_s);
}

}  // namespace quorin::leases
