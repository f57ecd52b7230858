// The periods forms propose: this year, quarter and month, and the years up to this one.
#include <gtest/gtest.h>

#include "core/util/CurrentPeriod.h"

using namespace quorin;

// Checks the period functions against a table of given days, then the quarter's text and the list
// of years. Today is passed in as an argument, so these results don't depend on the clock.
TEST(CurrentPeriod, TheYearQuarterAndMonthOfADay)
{
    struct Case {
        QDate today;
        QDate yearStart, yearEnd, monthStart, monthEnd;
        int quarter;
    };
    // The days sit on edges: the first of January, a leap February that ends on the 29th, the last
    // day of a quarter.
    const Case cases[] = {
        {QDate(2026, 1, 1), QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 1, 1), QDate(2026, 1, 31), 1},
        {QDate(2024, 2, 15), QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2024, 2, 1), QDate(2024, 2, 29), 1},
        {QDate(2026, 6, 30), QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 6, 1), QDate(2026, 6, 30), 2},
        {QDate(2026, 12, 15), QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 12, 1), QDate(2026, 12, 31), 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(CurrentYear(c.today), c.today.year());
        EXPECT_EQ(YearStart(c.today), c.yearStart);
        EXPECT_EQ(YearEnd(c.today), c.yearEnd);
        EXPECT_EQ(FirstDayOfMonth(c.today), c.monthStart);
        EXPECT_EQ(LastDayOfMonth(c.today), c.monthEnd);
        EXPECT_EQ(QuarterOf(c.today), c.quarter);
    }
    EXPECT_EQ(QuarterText(3), QStringLiteral("第三季度"));
    EXPECT_TRUE(QuarterText(5).isEmpty());
}

TEST(CurrentPeriod, TheYearsListedReachThisYear)
{
    // Both ends count: 2012 to 2026 is 15 years.
    EXPECT_EQ(YearsUpTo(2012, QDate(2026, 3, 1)).size(), 15);
    EXPECT_EQ(YearsUpTo(2012, QDate(2026, 3, 1)).last(), 2026);
    // A first year after this one still leaves this year to choose.
    EXPECT_EQ(YearsUpTo(2030, QDate(2026, 3, 1)), QList<int>{2026});
}
