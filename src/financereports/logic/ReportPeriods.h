#pragma once
// The periods of the finance report sets. A report date D is the date with the four-digit year
// first ("2013-12-31"), Y its first four characters, and an annual set is stored under Y followed
// by "-12-31". The numeric sets (n_czb_hzbb) and three of the text tables (the staffing table and
// the two balance sheets) are stored under D; every other text table under Y.

#include <QDate>
#include <QString>

namespace quorin::financereports {

// D of a date: "2013-12-31".
QString ReportDateText(const QDate &date);
// D of a typed or passed report date: a calendar date ("2013-02-30" is refused naming "报表日期").
QString CheckedReportDate(const QString &reportDate);
// Y of a report date text: its first four characters.
QString ReportYear(const QString &reportDate);
// The annual report date of a year: "2013" -> "2013-12-31".
QString AnnualReportDate(const QString &year);
// The period text (times) a text table of the kind (n_czb_gzbb.biaoshi) is stored under for the
// report date: D for the staffing table and the balance sheets, Y for the others.
QString TextTablePeriod(const QString &kind, const QString &reportDate);

}  // namespace quorin::financereports
