// A frame's budget for preparing counts the time the frame took before it too: a frame that
// drew for its whole budget starts only the one piece of work every frame may.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/sdl/prepare_budget.h"

namespace {

using namespace std::chrono_literals;
using sdl::PrepareBudget;

TEST(PrepareBudget, AFrameThatTookItsTimeStartsOnlyItsFirstPiece) {
    struct Case {
        const char* what;
        PrepareBudget::Clock::duration since;  // the frame began this long ago
        bool secondStarts;
    };
    const Case cases[] = {
        {"a frame just begun", 0s, true},
        {"a frame that has drawn for twice its budget", 2h, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrepareBudget budget;
        budget.setLimit(1h);
        budget.frameBegan(PrepareBudget::Clock::now() - c.since);
        EXPECT_TRUE(budget.mayStart()) << "the first piece always may";
        {
            PrepareBudget::Spending spending(&budget);
            EXPECT_EQ(spending.timeLeft(), c.secondStarts);
        }
        EXPECT_EQ(budget.mayStart(), c.secondStarts);
        EXPECT_EQ(budget.refused(), !c.secondStarts);
        // The next frame has its own clock.
        budget.nextFrame(budget.refused());
        EXPECT_TRUE(budget.mayStart());
        EXPECT_TRUE(budget.mayStart());
    }
}

// Work that can wait stops once the frame has taken the budget's time, leaving the rest of it
// to the draws, and a frame that goes without it is complete.
TEST(PrepareBudget, WorkThatCanWaitLeavesTheFrameItsDrawsAndComplete) {
    struct Case {
        const char* what;
        PrepareBudget::Clock::duration since;
        bool spare, must;  // whether each may go on
    };
    const Case cases[] = {
        {"a frame just begun", 0s, true, true},
        {"past its budget's time", 5h, false, true},
        {"past half again its budget's time", 7h, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrepareBudget budget;
        budget.setLimit(4h);
        budget.frameBegan(PrepareBudget::Clock::now() - c.since);
        EXPECT_TRUE(budget.mayStartSpare()) << "the first piece always may";
        {
            PrepareBudget::Spending spending(&budget);
            EXPECT_EQ(spending.timeLeft(true), c.spare);
            EXPECT_EQ(spending.timeLeft(), c.must);
        }
        EXPECT_EQ(budget.mayStartSpare(), c.spare);
        EXPECT_FALSE(budget.refused());
        EXPECT_EQ(budget.mayStart(), c.must);
    }
}

}  // namespace
