/*
 * Plays memory rounds on a headless game and checks how adverts affect the round's end, the screen
 * and the stored run. The fill option decides whether an advert is available; each test then opens
 * a level, plays or leaves it, and reads the log, the visible objects and the preferences. An
 * interstitial holds back the result until it is closed. A rewarded video is offered after a loss
 * and changes the stored run only when watched to its end; the tests for it all start from the
 * loss that loseLevelSix sets up.
 */
#include "memory_test_support.h"

namespace pairs::memory_test {
namespace {

HeadlessOptions filled(const char* fill) {
    HeadlessOptions options;
    options.adFill = fill;
    return options;
}

TEST(MemoryAdsTest, AnInterstitialComesBeforeTheResultWhenLoadedAndDue) {
    struct Case {
        const char* name;
        const char* fill;
        int v;  // stored extra index; -1: the fixed easy level
        const char* remain;
        const char* shownLine;  // none: the result comes at once
    };
    // "Remain: 1" goes with an advert on the fixed level but with none on the first extra level,
    // so the remainder alone does not decide. The two modes also log different lines, so shownLine
    // tells which of them showed the advert.
    for (Case c : {Case{"fixed level, filled", "always", -1, "Remain: 1", "Mostrar Interstitial"},
                   {"fixed level, not filled", "never", -1, "Remain: 1", nullptr},
                   {"extra level 1", "always", 0, "Remain: 1", nullptr},
                   {"extra level 2", "always", 1, "Remain: 0", "Show Interstitial"},
                   {"extra level 2, not filled", "never", 1, "Remain: 0", nullptr}}) {
        SCOPED_TRACE(c.name);
        HeadlessGame game(filled(c.fill));
        // Starting the counter at 0 makes the 1 read later prove that the round was counted
        // exactly once.
        game.prefs().setInt(k::numpartidas, 0);
        if (c.v < 0) {
            openFixed(game, 1);
        } else {
            openExtra(game, c.v, 0);
        }
        playRound(game);
        EXPECT_TRUE(logHas(game, c.remain));
        if (!c.shownLine) {
            EXPECT_TRUE(resultShown(game));
            EXPECT_FALSE(game.ads().interstitialShowing());
            EXPECT_EQ(game.prefs().getInt(k::numpartidas), 1);
            continue;
        }
        EXPECT_TRUE(logHas(game, c.shownLine));
        EXPECT_TRUE(game.ads().interstitialShowing());
        // Nothing of the round's end happens while the advert is up.
        game.stepSeconds(2);
        EXPECT_FALSE(resultShown(game));
        EXPECT_EQ(game.prefs().getInt(k::numpartidas), 0);
        ASSERT_TRUE(game.ads().closeInterstitial());
        game.step();
        EXPECT_TRUE(resultShown(game));
        EXPECT_EQ(game.prefs().getInt(k::numpartidas), 1);
    }
}

TEST(MemoryAdsTest, TheGameScreenAsksForABannerAndDropsItWhenLeft) {
    HeadlessGame game(filled("always"));
    game.engine().registerScene("Inicio", [](engine::Engine&) {});  // a screen without adverts
    openFixed(game, 1);
    EXPECT_TRUE(game.ads().bannerShowing());
    EXPECT_EQ(game.ads().bannerHeight(), 150);
    game.pressBack();
    game.step();
    EXPECT_FALSE(game.ads().bannerShowing());
}

// Level 6 lost on time after four of its pairs, from a stored score of 300.
void loseLevelSix(HeadlessGame& game) {
    game.ads().initialize("1234567", true);
    openExtra(game, 5, 300);
    playPairs(game, 4);
    // The limit of 125 seconds outlasts the level's two-minute clock.
    ASSERT_TRUE(game.stepUntil([&] { return resultShown(game); }, 125));
    game.stepSeconds(0.6);  // the result panel pops in
    ASSERT_TRUE(game.visible("botonRewardedAd"));
    // 300 + 4 × 5 = 320 is only on the label; the stored score is still 300, and the tests below
    // rest on that difference.
    EXPECT_EQ(game.text("scoreLabel"), "Score: 320");
}

TEST(MemoryAdsTest, AWatchedVideoReplaysTheLostLevelWithTheScoreReachedInIt) {
    HeadlessGame game(filled("always"));
    loseLevelSix(game);
    ASSERT_TRUE(game.tap("botonRewardedAd"));
    ASSERT_TRUE(game.ads().videoShowing());
    ASSERT_TRUE(game.ads().finishVideo());
    game.step(3);
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), 5);
    // The reward moves the 20 points won in the lost level into the stored score, so the reloaded
    // level starts from 320.
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), 320);
    EXPECT_EQ(game.eventNames().back(), "Continuar Nivel Rewarded Ad");
    // This event carries the stored index, 5 for LEVEL 6, whereas the start and end events of an
    // extra level carry the index plus one.
    EXPECT_EQ(game.events().back().values, (platform::EventValues{{"nivel", 5}}));
    EXPECT_TRUE(logHas(game, "Reward User"));
    // The level starts anew, overlay first, with its full time.
    EXPECT_FALSE(resultShown(game));
    EXPECT_TRUE(game.visible("startLevelUI"));
    EXPECT_EQ(game.text("levelLabel"), "LEVEL 6");
    EXPECT_EQ(game.text("scoreLabel"), "Score: 320");
    EXPECT_EQ(game.text("timerLabel"), "02:00");
}

TEST(MemoryAdsTest, PlayingTheLostLevelAgainKeepsTheScoreFromItsStart) {
    HeadlessGame game(filled("always"));
    loseLevelSix(game);
    ASSERT_TRUE(game.tap("botonPlayAgain"));
    game.step(2);
    EXPECT_EQ(game.text("levelLabel"), "LEVEL 6");
    EXPECT_EQ(game.text("scoreLabel"), "Score: 300");
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), 300);
}

TEST(MemoryAdsTest, AVideoNotWatchedToTheEndChangesNothing) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "failed");
        HeadlessGame game(filled("always"));
        loseLevelSix(game);
        ASSERT_TRUE(game.tap("botonRewardedAd"));
        ASSERT_TRUE(skip ? game.ads().skipVideo() : game.ads().failVideo());
        game.step(3);
        EXPECT_TRUE(resultShown(game));
        EXPECT_TRUE(game.visible("botonRewardedAd"));
        EXPECT_EQ(game.text("txtTime"), "Time's Up");
        EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), 5);
        EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), 300);
        // Only the failed video logs this line, hence the comparison with !skip.
        EXPECT_EQ(logHas(game, "The ad did not finish due to an error."), !skip);
    }
}

TEST(MemoryAdsTest, AVideoThatIsNotReadyOnlyLogsALine) {
    HeadlessGame game(filled("never"));
    // loseLevelSix already asserts that the button is visible, so it is offered even with no video
    // to play; readiness matters only at the tap.
    loseLevelSix(game);
    ASSERT_TRUE(game.tap("botonRewardedAd"));
    game.step(3);
    EXPECT_TRUE(logHas(game, "Rewarded video is not ready at the moment! Please try again later!"));
    EXPECT_FALSE(game.ads().videoShowing());
    EXPECT_TRUE(game.visible("botonRewardedAd"));
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), 300);
}

}  // namespace
}  // namespace pairs::memory_test
