// Record and progress pairs reach the store as one change, and stored counters at the end of
// their range stay there.
#include <limits>

#include "memory_test_support.h"
#include "pair_watch.h"
#include "platform/prefs/saturating.h"

namespace pairs::memory_test {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

HeadlessOptions withAdverts() {
    HeadlessOptions options;
    options.adFill = "always";
    return options;
}

TEST(MemoryPairsTest, EveryRecordAndProgressPairIsWrittenAsOneChange) {
    HeadlessGame game(withAdverts());
    PairWatch watch(game.prefs());
    pairs::services(game.engine()).prefs = &watch;
    game.ads().initialize("1234567", true);
    game.prefs().setString(k::privacyconsent, "yes");
    game.start();
    game.step(2);
    ASSERT_EQ(game.scene(), "Inicio");

    // A fixed round with no record.
    ASSERT_TRUE(game.tap("botonEasy"));
    game.step(2);
    finishDeal(game);
    playRound(game);
    if (game.ads().interstitialShowing()) game.ads().closeInterstitial();
    ASSERT_TRUE(game.stepUntil([&] { return resultShown(game); }, 3));

    // A new extra game from the menu, its first level won.
    game.pressBack();
    game.step(2);
    ASSERT_EQ(game.scene(), "Inicio");
    ASSERT_TRUE(game.tap("botonExtra"));
    game.step(2);
    ASSERT_EQ(game.scene(), "Memory game levels");
    game.tap("botonStart");
    finishDeal(game);
    playRound(game);
    if (game.ads().interstitialShowing()) game.ads().closeInterstitial();
    ASSERT_TRUE(game.stepUntil([&] { return resultShown(game); }, 3));

    // Level 2 lost on time, continued after a video, then lost again and left.
    game.stepSeconds(0.6);
    ASSERT_TRUE(game.tap("botonPlayAgain"));
    game.step(2);
    game.tap("botonStart");
    finishDeal(game);
    playPairs(game, 1);  // the clock starts with the first turned tile
    ASSERT_TRUE(game.stepUntil([&] { return resultShown(game); }, 70));
    game.stepSeconds(0.6);
    ASSERT_TRUE(game.tap("botonRewardedAd"));
    ASSERT_TRUE(game.ads().finishVideo());
    game.step(3);
    game.tap("botonStart");
    finishDeal(game);
    playPairs(game, 1);  // the clock starts with the first turned tile
    ASSERT_TRUE(game.stepUntil([&] { return resultShown(game); }, 70));
    game.pressBack();
    game.step();
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), 0);

    EXPECT_TRUE(watch.faults.empty()) << watch.faults.front();
    EXPECT_EQ(watch.together,
              (std::set<std::string>{std::string(k::levelarcade), std::string(k::memoryPuzzleLevel),
                                     k::time(1)}));
}

TEST(MemoryPairsTest, CountersLevelsAndScoresAtTheTopStayThere) {
    HeadlessGame game;
    game.prefs().setInt(k::numpartidas, kMax);
    openExtra(game, kMax, kMax);
    playRound(game);
    ASSERT_TRUE(resultShown(game));
    EXPECT_EQ(game.prefs().getInt(k::numpartidas), kMax);
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), kMax);
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), kMax);
    EXPECT_EQ(game.prefs().getInt(k::scorearcade), kMax);
}

TEST(MemoryPairsTest, SaturatingAddStopsAtEitherEnd) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t value, delta, sum;
    };
    for (const Case& c :
         {Case{1, 1, 2}, Case{kMax, 1, kMax}, Case{kMax - 1, 5, kMax}, Case{kMin, -1, kMin},
          Case{kMin, 1, kMin + 1}, Case{-1, kMin, kMin}, Case{kMax, kMin, -1}}) {
        EXPECT_EQ(platform::saturatingAdd(c.value, c.delta), c.sum) << c.value << " + " << c.delta;
    }
}

}  // namespace
}  // namespace pairs::memory_test
