/*
 * Derives years, quarters and month bounds from a given date by plain calendar arithmetic, keeping
 * no state.
 */
#include "core/util/CurrentPeriod.h"

#include <algorithm>

namespace quorin {

QDate YearStart(const QDate &today) { return QDate(today.year(), 1, 1); }

QDate YearEnd(const QDate &today) { return QDate(today.year(), 12, 31); }

QDate FirstDayOfMonth(const QDate &today) { return QDate(today.year(), today.month(), 1); }

// Starting from the first avoids short-month clamping: 10 February 2024 gives 1 February, 1 March,
// then 29 February.
QDate LastDayOfMonth(const QDate &today) { return FirstDayOfMonth(today).addMonths(1).addDays(-1); }

// Whole division: March gives 2 / 3 + 1 = 1, April 3 / 3 + 1 = 2.
int QuarterOf(const QDate &today) { return (today.month() - 1) / 3 + 1; }

QString QuarterText(int quarter)
{
    static const QString texts[] = {QStringLiteral("第一季度"), QStringLiteral("第二季度"), QStringLiteral("第三季度"),
                                    QStringLiteral("第四季度")};
    return quarter >= 1 && quarter <= 4 ? texts[quarter - 1] : QString();
}

QList<int> YearsUpTo(int first, const QDate &today)
{
    QList<int> years;
    // A first year of 2030 in 2024 starts at 2024, so the list is never empty.
    for (int y = std::min(first, today.year()); y <= today.year(); ++y)
        years << y;
    return years;
}

}  // namespace quorin
