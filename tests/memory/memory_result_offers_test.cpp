// What the result card offers: the next fixed level after a won one, and a video only when it
// gives more than a replay.
#include <gtest/gtest.h>

#include "memory_test_support.h"

namespace pairs {
namespace {

using namespace memory_test;

TEST(MemoryResultOffersTest, AWonFixedLevelOffersTheNextOneAndTheLastDoesNot) {
    // Levels 1 and 3 must lead on to 2 and 4, while 4 is the last fixed level and has no next one
    // to offer.
    for (int nivel : {1, 3, 4}) {
        HeadlessGame game;
        game.prefs().setString(k::idioma, "de");
        openFixed(game, nivel);
        playRound(game);
        ASSERT_TRUE(game.stepUntil([&] { return resultShown(game); }, 3)) << nivel;
        game.stepSeconds(0.5);
        if (nivel == 4) {
            EXPECT_FALSE(game.visible("botonNextLevel"));
            continue;
        }
        ASSERT_TRUE(game.visible("botonNextLevel")) << nivel;
        EXPECT_EQ(game.text("botonNextLevel"), "Nächste Stufe");
        // Every fixed level is played in the same scene, so its name cannot tell a reload from no
        // change. The load counter can, and it must rise by exactly one.
        const long loads = game.engine().sceneLoads();
        ASSERT_TRUE(game.tap("botonNextLevel"));
        game.step();
        EXPECT_EQ(game.engine().sceneLoads(), loads + 1);
        EXPECT_EQ(game.scene(), "Memory game");
        EXPECT_EQ(game.prefs().getInt(k::nivel), nivel + 1);
        finishDeal(game);
        // The stored level was checked above; this shows that the newly loaded scene really plays
        // it.
        EXPECT_EQ(controller(game)->nivel, nivel + 1);
        EXPECT_FALSE(resultShown(game));
    }
}

TEST(MemoryResultOffersTest, ALostLevelOffersAVideoOnlyWhenItKeepsPoints) {
    for (int found : {0, 1}) {
        HeadlessGame game;
        openExtra(game, 0, 70);
        if (found) {
            playPairs(game, 1);
        } else {
            // No pair is found here, but one tile still has to be turned: the countdown starts
            // with the first report, and without it the round would never be lost.
            tapTile(game, ObjectRef(*tiles(game).front()));
        }
        ASSERT_TRUE(game.stepUntil([&] { return resultShown(game); }, 70)) << found;
        game.stepSeconds(1);
        // The video button and its two hints come and go together.
        EXPECT_EQ(game.visible("botonRewardedAd"), found == 1) << found;
        EXPECT_EQ(game.visible("keepHint"), found == 1) << found;
        EXPECT_EQ(game.visible("restartHint"), found == 1) << found;
        // Playing again is always there.
        EXPECT_TRUE(game.visible("botonPlayAgain")) << found;
    }
}

}  // namespace
}  // namespace pairs
