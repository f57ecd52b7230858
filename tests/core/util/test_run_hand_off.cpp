// The hand-off of runs made on a thread of their own: the caller takes them in order, gets nothing
// after the last, gets the making's failure after the runs made before it, and a hand-off that
// could never hand a run over is refused.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/util/RunHandOff.h"

using namespace quorin;

namespace {

// The runs a caller takes until the hand-off gives none, each handed back when dealt with.
std::vector<int> TakeAll(RunHandOff<int> &runs)
{
    std::vector<int> taken;
    while (std::optional<int> run = runs.next()) {
        taken.push_back(*run);
        runs.done(std::move(*run));
    }
    return taken;
}

}  // namespace

// Three runs, one ahead at most: the caller takes them in order, and a run it is done with comes
// back to the making side (the first at least, by the time the third is handed over).
TEST(RunHandOff, TheRunsComeInOrderAndGoBackWhenDone)
{
    std::vector<int> spentBeforeTheLast;
    RunHandOff<int> runs(1, [&](RunHandOff<int> &r) {
        r.hand(1);
        r.hand(2);
        r.hand(3);
        for (int spent : r.spent())
            spentBeforeTheLast.push_back(spent);
    });
    EXPECT_EQ(TakeAll(runs), (std::vector<int>{1, 2, 3}));
    ASSERT_FALSE(spentBeforeTheLast.empty());
    EXPECT_EQ(spentBeforeTheLast.front(), 1);
}

// After the last run the caller gets nothing, however often it asks; a making that hands no run at
// all gives nothing from the start.
TEST(RunHandOff, NothingComesAfterTheLastRun)
{
    RunHandOff<int> two(2, [](RunHandOff<int> &r) {
        r.hand(7);
        r.hand(8);
    });
    EXPECT_EQ(TakeAll(two), (std::vector<int>{7, 8}));
    EXPECT_EQ(two.next(), std::nullopt);

    RunHandOff<int> none(2, [](RunHandOff<int> &) {});
    EXPECT_EQ(none.next(), std::nullopt);
    EXPECT_EQ(none.next(), std::nullopt);
}

// A making that throws ends the runs: the caller takes the runs made before and then gets the
// failure, again at each later call, and the program goes on.
TEST(RunHandOff, TheMakingsFailureComesAfterTheRunsBeforeIt)
{
    RunHandOff<int> runs(4, [](RunHandOff<int> &r) {
        r.hand(1);
        r.hand(2);
        throw std::runtime_error("第3条记录有误");
    });
    EXPECT_EQ(runs.next(), 1);
    EXPECT_EQ(runs.next(), 2);
    for (int call = 0; call < 2; ++call) {
        try {
            runs.next();
            ADD_FAILURE() << "no failure at call " << call;
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "第3条记录有误");
        }
    }
}

// No run ahead: no run could ever be handed over, so the hand-off is refused and makes nothing.
TEST(RunHandOff, NoRunAheadIsRefused)
{
    std::atomic<bool> made = false;
    EXPECT_THROW(RunHandOff<int>(0, [&](RunHandOff<int> &) { made = true; }), std::invalid_argument);
    EXPECT_FALSE(made);
}

// A caller that leaves before the last run stops the making: the making's hand-over waiting for
// room says so, and what the making throws to leave reaches no one.
TEST(RunHandOff, ACallerThatLeavesStopsTheMaking)
{
    std::atomic<bool> handedAfterLeaving = true;
    {
        RunHandOff<int> runs(1, [&](RunHandOff<int> &r) {
            r.hand(1);
            handedAfterLeaving = r.hand(2);   // no room: the caller took nothing and left
            throw std::runtime_error("stopped");
        });
    }
    EXPECT_FALSE(handedAfterLeaving);
}
