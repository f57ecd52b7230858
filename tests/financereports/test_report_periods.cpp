/*
 * Checks with fixed examples how report dates, years and table periods are turned into one another
 * as text, without a database.
 */
#include <gtest/gtest.h>

#include "financereports/logic/ReportPeriods.h"

namespace quorin::financereports {
namespace {

TEST(ReportPeriods, DatesAndYears)
{
    EXPECT_EQ(ReportDateText(QDate(2013, 12, 31)), QStringLiteral("2013-12-31"));
    // The one-digit month and day must come out padded with zeros.
    EXPECT_EQ(ReportDateText(QDate(2014, 6, 3)), QStringLiteral("2014-06-03"));
    EXPECT_EQ(ReportYear(QStringLiteral("2013-12-31")), QStringLiteral("2013"));
    EXPECT_EQ(AnnualReportDate(QStringLiteral("2014")), QStringLiteral("2014-12-31"));
}

TEST(ReportPeriods, TextTablesByKind)
{
    struct Case {
        const char *kind;
        const char *period;
    };
    // All six kinds get the same date; the first three keep it whole, the last three are cut to
    // its year.
    const Case cases[] = {
        {"机构人员情况表", "2013-06-30"}, {"行政资产负债表", "2013-06-30"}, {"事业单位资产负债表", "2013-06-30"},
        {"分析报告", "2013"},             {"决算对比报告", "2013"},         {"经营资产汇总表", "2013"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextTablePeriod(QString::fromUtf8(c.kind), QStringLiteral("2013-06-30")), QString::fromUtf8(c.period))
            << c.kind;
}

}  // namespace
}  // namespace quorin::financereports
