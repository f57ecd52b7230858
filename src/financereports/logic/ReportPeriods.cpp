/*
 * Turns a report date into the period text that stored tables are keyed by; only CheckedReportDate
 * validates its input, the other helpers just trim and cut text.
 */
#include "financereports/logic/ReportPeriods.h"

#include <QStringList>

#include "core/data/FieldChecks.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

QString ReportDateText(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

QString CheckedReportDate(const QString &reportDate)
{
    return CheckedDate(reportDate.trimmed(), {u"startdate"_s, u"报表日期"_s}, EmptyDate::Refused);
}

QString ReportYear(const QString &reportDate)
{
    return reportDate.trimmed().left(4);
}

QString AnnualReportDate(const QString &year)
{
    // Going through ReportYear lets a full date be passed too: "2013-06-30" gives "2013-12-31".
    return ReportYear(year) + u"-12-31"_s;
}

QString TextTablePeriod(const QString &kind, const QString &reportDate)
{
    static const QStringList kDated{u"机构人员情况表"_s, u"行政资产负债表"_s, u"事业单位资产负债表"_s};
    return kDated.contains(kind.trimmed()) ? reportDate.trimmed() : ReportYear(reportDate);
}

}  // namespace quorin::financereports
