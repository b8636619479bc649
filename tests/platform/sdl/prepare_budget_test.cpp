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

}  // namespace
