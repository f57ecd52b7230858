#pragma once
// The periods a form proposes when it opens: this year, this quarter, this month, and the years a
// year chooser lists, up to this year. Every default date or year of a form comes from here, so that
// no form proposes a year of another decade.

#include <QDate>
#include <QList>
#include <QString>

namespace quorin {

// The year of the date.
inline int CurrentYear(const QDate &today = QDate::currentDate()) { return today.year(); }
// The first and last day of the year of the date.
QDate YearStart(const QDate &today = QDate::currentDate());
QDate YearEnd(const QDate &today = QDate::currentDate());
// The first and last day of the month of the date.
QDate FirstDayOfMonth(const QDate &today = QDate::currentDate());
QDate LastDayOfMonth(const QDate &today = QDate::currentDate());
// The quarter of the date, 1 to 4, and its text ("第一季度" ... "第四季度").
int QuarterOf(const QDate &today = QDate::currentDate());
QString QuarterText(int quarter);
// The years from the first one up to the date's year (the date's year alone when the first is later).
QList<int> YearsUpTo(int first, const QDate &today = QDate::currentDate());

}  // namespace quorin
