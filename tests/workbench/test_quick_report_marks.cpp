#include <gtest/gtest.h>

#include "workbench/logic/QuickReportMarks.h"

namespace quorin::workbench {
namespace {

TEST(QuickReportMarks, ScaledAmountsAreDividedByTheFactorsTheMarkerNames)
{
    QuickReportMarkSettings s = DefaultQuickReportMarkSettings();
    s.firstFactors[3] = 4;
    s.secondFactors[7] = 8;
    const struct {
        const char *marker;
        double stored;
        double shown;
    } cases[] = {
        {"371", 6400, 200},      // the fourth factor of the first table, the eighth of the second
        {"001", 12.34, 12.34},   // both first factors are 1 by default
        {"37", 6400, 6400},      // no third character: as stored
        {"", 6400, 6400},
        {"370", 6400, 6400},     // third character not "1"
        {"ab1", 6400, 6400},     // not digits: as stored, and nothing stops
        {"3x1", 6400, 6400},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ShownAmount(c.stored, QString::fromUtf8(c.marker), s), c.shown) << c.marker;
}

TEST(QuickReportMarks, StampAmountsAreRoundedToCentsAndWrittenShortest)
{
    const struct {
        double amount;
        const char *text;
    } cases[] = {{100.50, "100.5"}, {0, "0"}, {20, "20"},  {80.5, "80.5"}, {0.125, "0.13"},
                 {-0.125, "-0.13"}, {1.005, "1.01"}, {0.004, "0"}, {123456789.994, "123456789.99"}};
    for (const auto &c : cases)
        EXPECT_EQ(StampAmountText(c.amount), QString::fromLatin1(c.text)) << c.amount;
}

TEST(QuickReportMarks, RowStampsDigestTheClassAndTheFourAmounts)
{
    const ClassRowAmounts row{QStringLiteral("01"), 100.50, 0, 20, 80.50};
    // md5 of "01|100.5|0|20|80.5", and of the five texts' own digests joined the same way
    EXPECT_EQ(ElevenClassRowStamp(row, u'|'), QStringLiteral("e6e6e91c9127404f3eb1a8b2ec6c0e6b"));
    EXPECT_EQ(SixClassRowStamp(row, u'|'), QStringLiteral("ad2887eadcd9e1f504831a2a069e21d7"));
    // quantities, names and periods are not stamped, but every amount is
    EXPECT_NE(ElevenClassRowStamp({QStringLiteral("01"), 100.50, 0, 20, 80.51}, u'|'), ElevenClassRowStamp(row, u'|'));
}

}  // namespace
}  // namespace quorin::workbench
