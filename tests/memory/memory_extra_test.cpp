/*
 * Drives the timed extra levels from the start overlay to the result and checks labels,
 * preferences and events on the way. Each test stores a level index and a score, opens that level
 * and steps the game; the index counts from 0, so index 0 is shown as LEVEL 1. The stored pair
 * describes the start of the current level: winning writes the next index and the new score,
 * losing leaves both alone, and going back from a lost result clears them. The deal waits for the
 * overlay's start button, and the clock for the first tile.
 */
#include "memory_test_support.h"

namespace pairs::memory_test {
namespace {

// 0 while the start overlay holds the game still, 1 while it runs.
float timeScale(HeadlessGame& game) {
    return game.engine().time().timeScale();
}

// Steps until the count-down first shows `label`.
void waitForClock(HeadlessGame& game, const std::string& label) {
    ASSERT_TRUE(game.stepUntil([&] { return game.text("timerLabel") == label; }, 130));
}

// Plays all pairs but the last, then turns the last one so late that the time runs out
// during its second of removal.
void loseDuringTheLastRemoval(HeadlessGame& game) {
    auto pairs = pairsOnBoard(game);
    const int all = static_cast<int>(pairs.size());
    playPairs(game, all - 1);
    waitForClock(game, "00:01");
    // "00:01" appears with nearly 2 seconds left, so about 1.6 remain here. That is enough for the
    // two tiles to turn and match, but not for the full second of removal after it.
    game.stepSeconds(0.4);
    tapTile(game, pairs.rbegin()->second[0]);
    tapTile(game, pairs.rbegin()->second[1]);
    game.stepSeconds(2);
}

TEST(MemoryExtraTest, ANewRunWaitsOnItsStartOverlay) {
    HeadlessGame game;
    openExtra(game, 0, 0, false);
    // 2 × 3 cells make the six tiles counted once the deal is done.
    EXPECT_EQ(controller(game)->x, 2);
    EXPECT_EQ(controller(game)->y, 3);
    EXPECT_EQ(game.text("timerLabel"), "00:50");
    EXPECT_EQ(game.text("timerTxt"), "Time Left:");
    EXPECT_EQ(game.text("newGameButtonSmall"), "LEVEL 1");
    EXPECT_EQ(game.text("levelLabel"), "LEVEL 1");
    EXPECT_EQ(game.text("levelTxtLabel"), "Level: 1");
    EXPECT_EQ(game.text("scoreLabel"), "Score: 0");
    EXPECT_EQ(game.text("botonStart"), "PLAY");
    EXPECT_TRUE(game.visible("startLevelUI"));
    EXPECT_EQ(timeScale(game), 0);

    // The deal stands after its first cell; the badge does not react.
    game.stepSeconds(3);
    EXPECT_EQ(tiles(game).size(), 1u);
    ASSERT_TRUE(game.tap("newGameButtonSmall"));
    EXPECT_TRUE(game.visible("startLevelUI"));
    EXPECT_EQ(game.text("timerLabel"), "00:50");

    ASSERT_TRUE(game.tap("botonStart"));
    EXPECT_FALSE(game.visible("startLevelUI"));
    EXPECT_EQ(timeScale(game), 1);
    // The whole list is compared, so a second start event would fail too. The event's level is the
    // stored index 0 plus one.
    EXPECT_EQ(game.eventNames(), std::vector<std::string>{"Iniciar Nivel Extra"});
    EXPECT_EQ(game.events()[0].values, (platform::EventValues{{"nivel", 1}}));
    game.stepSeconds(1.1);
    EXPECT_EQ(tiles(game).size(), 6u);
    // The clock waits for the first reported tile.
    EXPECT_EQ(game.text("timerLabel"), "00:50");
}

TEST(MemoryExtraTest, LeavingFromTheOverlayKeepsTheGameStillUntilAFixedLevelStarts) {
    HeadlessGame game;
    openExtra(game, 0, 0, false);
    game.pressBack();
    game.step();
    EXPECT_EQ(game.scene(), "Inicio");
    // The time scale belongs to the engine and outlives the scene that set it to 0, so the fixed
    // level has to set it back to 1 itself.
    EXPECT_EQ(timeScale(game), 0);
    openFixed(game, 1);
    EXPECT_EQ(timeScale(game), 1);
}

TEST(MemoryExtraTest, LevelSixUsesTheNarrowerThreshold) {
    HeadlessOptions options;
    // The board's proportions help to choose the grid: at 900 / 1600 level 6 is laid out as 7 × 4,
    // which is 28 tiles or 14 pairs.
    options.screenHeight = 1990;  // a board of 900 x 1600: 0.5625
    HeadlessGame game(options);
    openExtra(game, 5, 0);
    EXPECT_EQ(controller(game)->x, 7);
    EXPECT_EQ(controller(game)->y, 4);
    EXPECT_EQ(tiles(game).size(), 28u);
    EXPECT_EQ(game.text("timerLabel"), "02:00");
}

TEST(MemoryExtraTest, ACompletedLevelScoresItsPairsAndSecondsAndAdvancesOnce) {
    struct Case {
        const char* name;
        int storedRecord;  // 0: none
        bool newRecord;
    };
    // The equal record has to match the score this round produces, 3 × 5 + 42 = 57. A change to
    // the points or the timing means changing this number as well.
    for (Case c : {Case{"no record", 0, true}, {"an equal record", 57, false}}) {
        SCOPED_TRACE(c.name);
        HeadlessGame game;
        if (c.storedRecord) {
            game.prefs().setInt(k::scorearcade, c.storedRecord);
            // 9 is a marker: it must still be there when the record is only equalled.
            game.prefs().setInt(k::levelarcade, 9);
        }
        openExtra(game, 0, 0);
        auto pairs = pairsOnBoard(game);
        playPairs(game, 2);
        // A pair scores when it is removed, so the second pair needs this time before the label
        // can read 10.
        game.stepSeconds(1);
        EXPECT_EQ(game.text("scoreLabel"), "Score: 10");
        // The last pair goes with about 42.2 seconds left: 15 + 42 points.
        waitForClock(game, "00:43");
        tapTile(game, pairs[2][0]);
        tapTile(game, pairs[2][1]);
        ASSERT_TRUE(game.stepUntil([&] { return resultShown(game); }, 3));

        EXPECT_EQ(game.text("scoreLabel"), "Score: 57");
        EXPECT_EQ(game.text("txtTime"), "Level Completed!!");
        EXPECT_EQ(game.text("tituloGameOver"), "Well Done!!");
        EXPECT_EQ(game.text("botonPlayAgain"), "Next Level");
        EXPECT_EQ(game.visible("tituloRecord"), c.newRecord);
        EXPECT_EQ(game.prefs().getInt(k::scorearcade), 57);
        EXPECT_EQ(game.prefs().getInt(k::levelarcade), c.newRecord ? 1 : 9);
        // The stored index moves from 0 to 1, which is level 2.
        EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), 1);
        EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), 57);
        EXPECT_EQ(game.eventNames().back(), "Nivel Extra Completado");
        EXPECT_EQ(game.events().back().values, (platform::EventValues{{"nivel", 1}}));

        // A second end of the same round (a closed notification heard twice) changes nothing:
        // no second bonus, record, advance or event.
        controller(game)->GameOver();
        EXPECT_EQ(game.text("scoreLabel"), "Score: 57");
        EXPECT_EQ(game.prefs().getInt(k::scorearcade), 57);
        EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), 1);
        EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), 57);
        EXPECT_EQ(countOf(game.eventNames(), "Nivel Extra Completado"), 1);

        // Next Level plays level 2 with the score carried over.
        game.stepSeconds(0.6);
        ASSERT_TRUE(game.tap("botonPlayAgain"));
        game.step(2);
        EXPECT_EQ(game.text("levelLabel"), "LEVEL 2");
        EXPECT_EQ(game.text("scoreLabel"), "Score: 57");
    }
}

TEST(MemoryExtraTest, TimeRunningOutDuringTheLastRemovalLosesTheLevel) {
    HeadlessGame game;
    openExtra(game, 1, 140);
    loseDuringTheLastRemoval(game);

    EXPECT_TRUE(resultShown(game));
    // 140 + 5 × 5 = 165 is shown, while the stored score checked below stays at the 140 the level
    // began with.
    EXPECT_EQ(game.text("scoreLabel"), "Score: 165");  // five pairs, not the sixth
    EXPECT_EQ(game.text("tituloGameOver"), "Game Over");
    EXPECT_EQ(game.text("txtTime"), "Time's Up");
    EXPECT_EQ(game.text("botonPlayAgain"), "Play Again");
    EXPECT_TRUE(game.visible("botonRewardedAd"));
    EXPECT_TRUE(game.engine().findAllWithTag("cell").empty());
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), 1);
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), 140);
    // No record existed, so even 165 would have been a new one; a lost level does not write it.
    EXPECT_FALSE(game.prefs().hasKey(k::scorearcade));
    auto names = game.eventNames();
    EXPECT_EQ(countOf(names, "Nivel Extra Completado"), 0);
    EXPECT_EQ(names.back(), "GameOver Nivel Extra");
    EXPECT_EQ(game.events().back().values, (platform::EventValues{{"nivel", 2}}));

    // Leaving now ends the run.
    game.pressBack();
    game.step();
    EXPECT_EQ(game.scene(), "Inicio");
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), 0);
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), 0);
}

TEST(MemoryExtraTest, LeavingARunningLevelKeepsTheRun) {
    HeadlessGame game;
    openExtra(game, 3, 140);
    playPairs(game, 1);
    game.pressBack();
    game.step();
    // Back on a running level asks first and leaves only through this button, unlike back on the
    // overlay or on a lost result.
    ASSERT_TRUE(game.tap("botonLeave"));
    game.step();
    EXPECT_EQ(game.scene(), "Inicio");
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), 3);
    // The pair just played is worth 5 points, but they are not stored: the run resumes from the
    // start of level 4.
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), 140);
}

TEST(MemoryExtraTest, TextsFollowTheStoredLanguage) {
    struct Case {
        const char* code;
        const char* badge;
        const char* caption;
        const char* video;
    };
    for (Case c : {Case{"de", "STUFE 1",
                        "Übrige Zeit:", "Sieh dir ein Video an,\num die Stufe zu wiederholen"},
                   {"pt", "NÍVEL 1", "Tempo Restante:", "Assista a um vídeo\npara repetir o nível"},
                   {"ca", "LEVEL 1", "Time Left:", "Watch a video to\nreplay the level"}}) {
        SCOPED_TRACE(c.code);
        HeadlessGame game;
        game.prefs().setString(k::idioma, c.code);
        openExtra(game, 0, 0, false);
        EXPECT_EQ(game.text("newGameButtonSmall"), c.badge);
        EXPECT_EQ(game.text("timerTxt"), c.caption);
        // The caption is a child of the button, so it is read from the button's first child and
        // not by name.
        Object* video =
            game.engine().findObjectOfType<MemoryGame>()->botonRewardedAd->object().child(0);
        EXPECT_EQ(video->getComponent<engine::Text>()->text, c.video);
    }
    HeadlessGame fixed;
    fixed.prefs().setString(k::idioma, "es");
    openFixed(fixed, 1);
    EXPECT_EQ(fixed.text("timerTxt"), "Tiempo:");
    EXPECT_EQ(fixed.text("botonBack"), "« Atrás");
}

}  // namespace
}  // namespace pairs::memory_test
