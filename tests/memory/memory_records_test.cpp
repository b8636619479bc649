/*
 * Plays whole rounds and checks what they leave in the stored preferences: a level's best time
 * with its text, and the count of won rounds. The record test plays a reference round first and
 * derives the stored records from its time, so it depends on the same deal and the same steps
 * giving exactly the same time in every new game. The last test replays a level from the result
 * panel.
 */
#include <optional>

#include "memory_test_support.h"

namespace pairs::memory_test {
namespace {

// The time of an easy round played the same way on the same deal, with no record stored.
float referenceTime() {
    HeadlessGame game;
    openFixed(game, 1);
    playRound(game);
    // An ASSERT cannot be used in a function that returns a value, so the caller checks the time
    // itself before using it.
    EXPECT_TRUE(resultShown(game));
    return game.prefs().getFloat(k::time(1));
}

TEST(MemoryRecordsTest, AFixedLevelRecordChangesOnlyOnStrictImprovement) {
    const float t = referenceTime();
    ASSERT_GT(t, 1.0f);
    struct Case {
        const char* name;
        std::optional<float> stored;
        bool replaced;
        const char* logPrefix;
    };
    // With a time of 20 s the stored records would be none, 20.5, 20 and 19.5, and only the first
    // two give way.
    for (Case c : {Case{"no record", std::nullopt, true, "Tiempo Record: "},
                   {"a slower record", t + 0.5f, true, "Nuevo Record: "},
                   {"an equal record", t, false, nullptr},
                   {"a faster record", t - 0.5f, false, nullptr}}) {
        SCOPED_TRACE(c.name);
        HeadlessGame game;
        if (c.stored) {
            game.prefs().setFloat(k::time(1), *c.stored);
            // The clock never shows this text, so finding it after the round proves that the
            // record was left alone.
            game.prefs().setString(k::txttime(1), "old");
        }
        openFixed(game, 1);
        playRound(game);
        ASSERT_TRUE(resultShown(game));
        EXPECT_EQ(game.visible("tituloRecord"), c.replaced);
        if (c.replaced) {
            EXPECT_EQ(game.prefs().getFloat(k::time(1)), t);
            EXPECT_EQ(game.prefs().getString(k::txttime(1)), game.text("timerLabel"));
            EXPECT_TRUE(logHas(game, c.logPrefix + game.text("timerLabel")));
        } else {
            EXPECT_EQ(game.prefs().getFloat(k::time(1)), *c.stored);
            EXPECT_EQ(game.prefs().getString(k::txttime(1)), "old");
        }
        // The result line shows this round's time either way.
        EXPECT_EQ(game.text("txtTime"), game.text("timerLabel"));
    }
}

TEST(MemoryRecordsTest, WonRoundsAreCountedOnlyWhenTheCounterExists) {
    HeadlessGame counted;
    counted.prefs().setInt(k::numpartidas, 4);
    openFixed(counted, 1);
    playRound(counted);
    EXPECT_EQ(counted.prefs().getInt(k::numpartidas), 5);
    EXPECT_TRUE(logHas(counted, "NumPartidas: 5"));

    // Absent when the scene started: counting is off and the key is not created.
    HeadlessGame off;
    openFixed(off, 1);
    playRound(off);
    ASSERT_TRUE(resultShown(off));
    EXPECT_FALSE(off.prefs().hasKey(k::numpartidas));
}

TEST(MemoryRecordsTest, PlayAgainReloadsTheSameLevel) {
    HeadlessGame game;
    openFixed(game, 3);
    playRound(game);
    game.stepSeconds(0.6);  // the result panel pops in
    ASSERT_TRUE(game.tap("botonPlayAgain"));
    game.step();
    EXPECT_EQ(game.scene(), "Memory game");
    EXPECT_FALSE(resultShown(game));
    finishDeal(game);
    // 30 tiles are the board of level 3; the scene's own board would have 12.
    EXPECT_EQ(tiles(game).size(), 30u);
    EXPECT_EQ(game.prefs().getInt(k::nivel), 3);
}

}  // namespace
}  // namespace pairs::memory_test
