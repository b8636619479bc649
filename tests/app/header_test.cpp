// Every game's header: its how-to-play opens by itself once per game and stays seen across
// restarts, "?" brings it back, and no clock runs under it or under the pause.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/pref_keys.h"
#include "memory/memory_test_support.h"
#include "sudoku/sudoku.h"
#include "testing/headless_game.h"
#include "tictactoe/tictactoe.h"
#include "wordsearch/wordsearch.h"

namespace {

namespace fs = std::filesystem;
using headless::HeadlessGame;
using headless::HeadlessOptions;

// These are scene names: each is passed to `open` and compared with `scene()`.
constexpr const char* kGames[] = {"Memory game", "Memory game levels", "Sudoku",
                                  "Word Search", "Sliding Puzzle",     "Tic Tac Toe"};

bool helpShown(HeadlessGame& game) {
    return game.visible("helpClose");
}

class HeaderHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pairs_header_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder's name can repeat from one run to the next, and a store left behind by a run
        // that was cut short would already count the helps as seen.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The game as a player starts it, its store in `dir`.
    HeadlessOptions player() const {
        HeadlessOptions o;
        o.dataDir = dir;
        // Lets the help open by itself, which is what these tests look at.
        o.helpFirstTime = true;
        return o;
    }
    void openGame(HeadlessGame& game, const std::string& scene) {
        pairs::memory_test::ensureScenes(game);
        game.open(scene);
        game.step(2);
    }

    fs::path dir;
};

TEST_F(HeaderHelpTest, ShownOnceByItselfThenOnlyOnAskingEvenAfterARestart) {
    {
        // The inner block ends this game before the restarted one opens the same store, so what
        // the second knows can only have come from disk.
        HeadlessGame game(player());
        for (const char* scene : kGames) {
            openGame(game, scene);
            ASSERT_TRUE(helpShown(game)) << scene;
            // The help holds the clocks by setting the engine's time scale to 0.
            EXPECT_EQ(game.engine().time().timeScale(), 0) << scene;
            ASSERT_TRUE(game.tap("helpClose")) << scene;
            EXPECT_FALSE(helpShown(game)) << scene;
            // Opening the scene a second time in the same run shows that the help is remembered at
            // once, not only after a restart.
            openGame(game, scene);
            EXPECT_FALSE(helpShown(game)) << scene << ", opened again";
        }
    }
    // A new game on the same folder: only the stored marks can keep the help closed now.
    HeadlessGame restarted(player());
    for (const char* scene : kGames) {
        openGame(restarted, scene);
        EXPECT_FALSE(helpShown(restarted)) << scene << ", after a restart";
        // The extra mode's start card covers the header until the level starts.
        if (restarted.visible("botonStart")) {
            ASSERT_TRUE(restarted.tap("botonStart"));
        }
        ASSERT_TRUE(restarted.tap("helpButton")) << scene;
        EXPECT_TRUE(helpShown(restarted)) << scene;
        // Back closes the help and stays.
        restarted.pressBack();
        // The back press takes effect in the next frame, so the checks need this step.
        restarted.step();
        EXPECT_FALSE(helpShown(restarted)) << scene;
        EXPECT_EQ(restarted.scene(), scene);
    }
}

TEST_F(HeaderHelpTest, EachGameSeesItsOwnHelpInTheStoredLanguage) {
    HeadlessGame game(player());
    // Set before the scene opens, so that its help is already built in German.
    game.prefs().setString(pairs::keys::idioma, "de");
    openGame(game, "Sudoku");
    ASSERT_TRUE(helpShown(game));
    EXPECT_EQ(game.text("helpTitle"), "So wird gespielt");
    EXPECT_EQ(game.text("helpClose"), "Alles klar!");
    const std::string sudokuLines = game.text("helpText");
    ASSERT_TRUE(game.tap("helpClose"));
    // Having seen one game's help does not hide another's.
    openGame(game, "Word Search");
    ASSERT_TRUE(helpShown(game));
    EXPECT_NE(game.text("helpText"), sudokuLines);
}

// The clock of a memory round, of a sudoku and of a word-search level, once it runs.
struct TimedGame {
    // `clock` names the text element that shows the time. `startClock` opens the scene and returns
    // with the clock running and some time on it.
    const char* scene;
    const char* clock;
    std::function<void(HeadlessGame&)> startClock;
};

const TimedGame kTimed[] = {
    {"Memory game", "timerLabel",
     [](HeadlessGame& game) {
         pairs::memory_test::openFixed(game, 1);
         // The round's clock needs a first move, so one tile is tapped before the second passes.
         pairs::memory_test::tapTile(game,
                                     engine::ObjectRef(*pairs::memory_test::tiles(game).front()));
         game.stepSeconds(1);
     }},
    {"Sudoku", "clockText",
     [](HeadlessGame& game) {
         game.open("Sudoku");
         // The clock does not run as soon as the scene opens, so the step goes on until it does,
         // for 20 seconds at most. The object may not be found yet, hence the null check. A failed
         // ASSERT leaves only this lambda, not the test that called it.
         ASSERT_TRUE(game.stepUntil(
             [&] {
                 auto* s = game.engine().findObjectOfType<pairs::Sudoku>();
                 return s && s->clockRunning();
             },
             20));
         game.stepSeconds(1.5);
     }},
    {"Word Search", "clockLabel",
     [](HeadlessGame& game) {
         game.open("Word Search");
         game.step(2);
         // The scene opens on a choice of levels, and no clock runs until one is picked.
         ASSERT_TRUE(game.tap("0"));
         ASSERT_TRUE(game.stepUntil(
             [&] {
                 auto* w = game.engine().findObjectOfType<pairs::WordSearch>();
                 return w && w->clockRunning();
             },
             5));
         game.stepSeconds(1.5);
     }},
};

TEST(HeaderPauseTest, NoClockRunsUnderThePauseOrTheHelp) {
    for (const TimedGame& t : kTimed) {
        for (const char* how : {"focus", "pause control", "help"}) {
            const std::string where = std::string(t.scene) + ", " + how;
            // A fresh game for each of the nine pairs of game and way to pause, so no pause or
            // help carries over into the next.
            HeadlessGame game;
            pairs::memory_test::ensureScenes(game);
            t.startClock(game);
            // Copied into a string because `==` on two `const char*` would compare addresses, not
            // letters.
            const std::string how_(how);
            if (how_ == "focus") {
                game.frame({.focusLost = true});
            } else {
                ASSERT_TRUE(game.tap(how_ == "help" ? "helpButton" : "botonPause")) << where;
            }
            ASSERT_TRUE(game.visible(how_ == "help" ? "helpClose" : "botonResume")) << where;
            const std::string held = game.text(t.clock);
            // An empty text would equal itself after the wait and prove nothing.
            ASSERT_FALSE(held.empty()) << where;
            // Five seconds pass for the engine, enough to change even a clock that shows whole
            // seconds only.
            game.stepSeconds(5);
            EXPECT_EQ(game.text(t.clock), held) << where;
            ASSERT_TRUE(game.tap(how_ == "help" ? "helpClose" : "botonResume")) << where;
            // Closing must put the time scale back to 1, or the scene would stay frozen with
            // nothing covering it.
            EXPECT_EQ(game.engine().time().timeScale(), 1) << where;
            game.stepSeconds(2);
            EXPECT_NE(game.text(t.clock), held) << where << ", resumed";
        }
    }
}

TEST(HeaderPauseTest, APuzzleLeftWhilePausedGivesTheTimeBack) {
    HeadlessGame game;
    pairs::memory_test::ensureScenes(game);
    // Entry 1 is Sudoku, so this index depends on the order of the table.
    kTimed[1].startClock(game);
    game.frame({.focusLost = true});
    ASSERT_TRUE(game.visible("botonResume"));
    game.pressBack();
    game.step(2);
    EXPECT_EQ(game.scene(), "Puzzles");
    // The time scale belongs to the engine and not to the scene: left at 0, it would freeze the
    // menu too.
    EXPECT_EQ(game.engine().time().timeScale(), 1);
}

TEST(HeaderPauseTest, TicTacToesTimeStopsWhenTheWindowLosesTheFocus) {
    HeadlessGame game;
    game.open("Tic Tac Toe");
    game.stepSeconds(2);
    // The match's clock is checked only after a first move, here on the cell named "4".
    ASSERT_TRUE(game.tap("4"));
    game.stepSeconds(1);
    auto* ttt = game.engine().findObjectOfType<pairs::TacTacToe>();
    ASSERT_TRUE(ttt && ttt->match().clockRunning());
    game.frame({.focusLost = true});
    ASSERT_TRUE(game.visible("botonResume"));
    // Read from the match itself, not from a label, so even a fraction of a second added during
    // the pause would show. The pointer stays good because the scene does not change.
    const float held = ttt->match().time();
    game.stepSeconds(5);
    EXPECT_EQ(ttt->match().time(), held);
    ASSERT_TRUE(game.tap("botonResume"));
    game.stepSeconds(1);
    EXPECT_GT(ttt->match().time(), held);
}

TEST(HeaderPauseTest, NothingPausesWhileNoClockRuns) {
    // Before the word search's level starts, and on a screen without a clock.
    for (const char* scene : {"Word Search", "Tic Tac Toe", "Sliding Puzzle"}) {
        HeadlessGame game;
        game.open(scene);
        game.step(2);
        // Losing the focus must leave both the screen and the time scale alone here, since there
        // is no running clock to hold.
        game.frame({.focusLost = true});
        EXPECT_FALSE(game.visible("botonResume")) << scene;
        EXPECT_EQ(game.engine().time().timeScale(), 1) << scene;
    }
}

}  // namespace
