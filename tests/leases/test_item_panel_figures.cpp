// The item panel's figures from what it shows: the contract amount of each mode, the daily
// standard where the mode has one, the extra days at the standard shown and the total.
#include <gtest/gtest.h>

#include "leases/logic/ItemPanelFigures.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

TEST(ItemPanelFigures, EveryFigureComesFromWhatThePanelShows)
{
    struct Case {
        const char *mode;
        const char *end;
        const char *periods;
        const char *standardShown;
        double contract;
        std::optional<double> standard;
        std::optional<double> extra;
        double total;
    };
    // rent 1000 from 2010-01-01; 2 extra days
    const Case cases[] = {
        {"对月", "2010-03-15", "7", "33.33", 2500, 33.33, 66.66, 2566.66},   // by months, whatever the count
        {"对日", "2010-01-10", "7", "", 10000, 1000, std::nullopt, 10000 + 5},   // no standard shown: the shown extra
        {"对季度", "2010-12-31", "4", "11.11", 4000, 11.11, 22.22, 4022.22},
        {"对一次性", "2010-12-31", "4", "", 1000, std::nullopt, std::nullopt, 1005},
        {"对周", "2010-12-31", "3", "", 3000, std::nullopt, std::nullopt, 3005},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const ItemPanelFigures f = ItemPanelFiguresOf({QString::fromUtf8(c.mode), u"2010-01-01"_s, QString::fromLatin1(c.end),
                                                       u"1000"_s, QString::fromLatin1(c.periods),
                                                       QString::fromLatin1(c.standardShown), u"2"_s, u"5"_s});
        EXPECT_DOUBLE_EQ(f.contractAmount, c.contract);
        EXPECT_EQ(f.dailyStandard, c.standard);
        EXPECT_EQ(f.extraAmount, c.extra);
        EXPECT_DOUBLE_EQ(f.total, c.total);
    }
}

}  // namespace
}  // namespace quorin::leases
