// A round under way stops when the player turns away, and is not thrown away by one press.
#include <gtest/gtest.h>

#include "memory_test_support.h"

namespace pairs {
namespace {

using namespace memory_test;

bool pauseShown(HeadlessGame& game) {
    return game.visible("Canvas/pauseDialog/Content");
}

bool leaveAsked(HeadlessGame& game) {
    return game.visible("Canvas/leaveDialog/Content");
}

// A fixed round whose clock runs: one tile turned (reported 0.7 s after the tap).
void startClock(HeadlessGame& game, int nivel = 1) {
    openFixed(game, nivel);
    // The report comes 0.7 s after the tap, so one second of steps leaves the clock about 0.3 s
    // in, enough for the label to have moved off zero.
    tapTile(game, ObjectRef(*tiles(game).front()));
    game.stepSeconds(1);
    // A failed ASSERT returns from this helper only; the test that called it carries on.
    ASSERT_TRUE(controller(game)->timerLabel);
    ASSERT_NE(game.text("timerLabel"), "00:00.000");
}

TEST(MemoryPauseTest, FocusLossAndThePauseControlStopTheClockUntilResumed) {
    for (bool byControl : {false, true}) {
        HeadlessGame game;
        startClock(game);
        if (byControl) {
            ASSERT_TRUE(game.tap("botonPause"));
        } else {
            // The flag is given for this one frame, so the pause has to hold by itself through the
            // frames that follow.
            game.frame({.focusLost = true});
        }
        ASSERT_TRUE(pauseShown(game)) << byControl;
        const std::string held = game.text("timerLabel");
        game.stepSeconds(5);
        EXPECT_EQ(game.text("timerLabel"), held) << byControl;
        // Nothing behind the notice takes a tap.
        ObjectRef behind(*tiles(game).back());
        // startClock turned the first tile, so the last one is still face down and a visible image
        // could only come from this tap.
        tapTile(game, behind);
        game.stepSeconds(0.5);
        EXPECT_FALSE(animatorOf(*behind).getBool("image visible")) << byControl;
        ASSERT_TRUE(game.tap("botonResume"));
        EXPECT_FALSE(pauseShown(game));
        game.stepSeconds(1);
        EXPECT_NE(game.text("timerLabel"), held) << byControl;
    }
}

TEST(MemoryPauseTest, NothingPausesBeforeTheClockRunsOrAfterTheRound) {
    HeadlessGame game;
    openFixed(game, 1);
    // The board is dealt but no tile has been reported, so there is no running clock to stop and
    // the time scale must stay at 1.
    game.frame({.focusLost = true});
    EXPECT_FALSE(pauseShown(game));
    EXPECT_EQ(game.engine().time().timeScale(), 1);
    playRound(game);
    ASSERT_TRUE(game.stepUntil([&] { return resultShown(game); }, 3));
    game.frame({.focusLost = true});
    EXPECT_FALSE(pauseShown(game));
}

TEST(MemoryPauseTest, TheExtraModesCountDownStopsToo) {
    HeadlessGame game;
    openExtra(game, 2, 0);
    playPairs(game, 1);
    const std::string held = game.text("timerLabel");
    game.frame({.focusLost = true});
    ASSERT_TRUE(pauseShown(game));
    // This clock runs towards a loss, so the long wait checks two things: the label holds, and no
    // result appears behind the notice as it would if the time had run out.
    game.stepSeconds(90);
    EXPECT_EQ(game.text("timerLabel"), held);
    EXPECT_FALSE(resultShown(game));
    ASSERT_TRUE(game.tap("botonResume"));
    game.stepSeconds(2);
    EXPECT_NE(game.text("timerLabel"), held);
}

TEST(MemoryPauseTest, BackDuringARoundAsksAndBackAgainStays) {
    HeadlessGame game;
    // Stored before the scene opens, so that the question can be compared with its German wording.
    game.prefs().setString(k::idioma, "de");
    startClock(game);
    game.pressBack();
    game.step();
    ASSERT_TRUE(leaveAsked(game));
    EXPECT_EQ(game.text("Canvas/leaveDialog/Content/Card/Question"), "Diese Runde verlassen?");
    EXPECT_EQ(game.scene(), "Memory game");
    const std::string held = game.text("timerLabel");
    game.stepSeconds(2);
    EXPECT_EQ(game.text("timerLabel"), held);
    // Back on the open question counts as staying: the question closes, the scene remains and the
    // clock runs again.
    game.pressBack();
    game.step();
    EXPECT_FALSE(leaveAsked(game));
    EXPECT_EQ(game.scene(), "Memory game");
    game.stepSeconds(1);
    EXPECT_NE(game.text("timerLabel"), held);

    // The on-screen back button asks the same; "Keep playing" stays, "Leave" goes.
    ASSERT_TRUE(game.tap("botonBack"));
    ASSERT_TRUE(leaveAsked(game));
    ASSERT_TRUE(game.tap("botonStay"));
    EXPECT_FALSE(leaveAsked(game));
    // Staying and leaving must both put the time scale back to 1. It belongs to the engine and not
    // to the scene, so a 0 left behind would carry over into the menu.
    EXPECT_EQ(game.engine().time().timeScale(), 1);
    ASSERT_TRUE(game.tap("botonBack"));
    ASSERT_TRUE(game.tap("botonLeave"));
    game.step();
    EXPECT_EQ(game.scene(), "Inicio");
    EXPECT_EQ(game.engine().time().timeScale(), 1);
}

TEST(MemoryPauseTest, BackWhilePausedAsksAndNothingWasPlayedLeavesAtOnce) {
    HeadlessGame game;
    startClock(game);
    game.frame({.focusLost = true});
    ASSERT_TRUE(pauseShown(game));
    game.pressBack();
    game.step();
    // The question takes the place of the pause notice instead of lying over it, and the time
    // scale stays at 0 through the change, so the clock gains nothing between the two.
    EXPECT_FALSE(pauseShown(game));
    EXPECT_TRUE(leaveAsked(game));
    EXPECT_EQ(game.engine().time().timeScale(), 0);

    // Without a turned tile no progress can be lost, so one press of back goes to the menu and no
    // question comes up, even though the board is already dealt.
    HeadlessGame fresh;
    openFixed(fresh, 2);
    fresh.pressBack();
    fresh.step();
    EXPECT_EQ(fresh.scene(), "Inicio");
}

}  // namespace
}  // namespace pairs
