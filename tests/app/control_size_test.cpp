// Every control of every screen is big enough for a thumb on a small phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/controls.h"
#include "game/pref_keys.h"
#include "memory/memory_test_support.h"
#include "platform/engine/pointer.h"
#include "platform/engine/ui.h"
#include "sliding/sliding_names.h"
#include "sliding/sliding_puzzle.h"
#include "sudoku/cell_tap.h"
#include "sudoku/scene_test_support.h"
#include "sudoku/sudoku.h"
#include "testing/headless_game.h"
#include "wordsearch/wordsearch_test_support.h"

namespace {

using headless::HeadlessGame;
using headless::HeadlessOptions;

// The smallest phone the game serves, and a thumb on it, in pixels.
constexpr int kPhoneWidth = 360, kPhoneHeight = 640;
// Measured in screen pixels, while elements are laid out in canvas units, so sizes are multiplied
// by pixelsPerUnit before they are compared with it.
constexpr float kThumb = 48;

// A sudoku cell may be smaller, as a tap that misses it by a little still reaches it.
constexpr float kForgivingCell = 36;

// Whether `o` lies under an element called `name`.
bool under(const engine::Object* o, const std::string& name) {
    // The walk starts at the element itself, so one that bears the name counts as lying under it.
    // A null pointer gives false.
    for (; o; o = o->parent())
        if (o->name() == name) return true;
    return false;
}

// `inside`: only the controls under an element of one of these names; empty: all of them.
void expectThumbSized(HeadlessGame& game, const std::string& where,
                      const std::vector<std::string>& inside = {}) {
    const float pixels = game.engine().pixelsPerUnit();
    auto found = app_test::controls(game.engine());
    if (!inside.empty())
        std::erase_if(found, [&](const engine::Object* o) {
            return std::none_of(inside.begin(), inside.end(),
                                [&](const std::string& name) { return under(o, name); });
        });
    // Without this check a screen that has not been built yet, or a renamed parent in `inside`,
    // would leave nothing to measure and pass.
    EXPECT_FALSE(found.empty()) << where;
    for (engine::Object* o : found) {
        // The half pixel allowed below the limit takes up rounding in the scaling: a button 47.6
        // pixels wide passes and one of 47.4 does not. A sudoku cell passes from 35.5.
        const float least = o->getComponent<pairs::CellTap>() ? kForgivingCell : kThumb;
        const engine::Rect box = o->rect().canvasBounds();
        EXPECT_GE(box.width * pixels, least - 0.5f)
            << where << ": " << o->name() << " is " << box.width * pixels << " pixels wide";
        EXPECT_GE(box.height * pixels, least - 0.5f)
            << where << ": " << o->name() << " is " << box.height * pixels << " pixels high";
    }
}

// Adverts are set to fill every time, so the screens are measured with the adverts they can show
// and not only in their roomier form.
HeadlessOptions phone(const std::string& scene) {
    HeadlessOptions o;
    o.screenWidth = kPhoneWidth;
    o.screenHeight = kPhoneHeight;
    o.openScene = scene;
    o.adFill = "always";
    return o;
}

TEST(ControlSizeTest, EveryScreenOfTheShellOnASmallPhone) {
    for (const char* scene :
         {"Privacy", "Inicio", "Records", "Settings", "SelectLevel", "Puzzles"}) {
        HeadlessGame game(phone(scene));
        game.start();
        game.step(3);
        // A scene may send the player on to another one. This makes sure that the screen measured
        // is the one named in the messages.
        ASSERT_EQ(game.scene(), scene);
        expectThumbSized(game, scene);
    }
}

TEST(ControlSizeTest, TheMemoryGameItsCardsItsDialogsAndItsAdvertsOnASmallPhone) {
    for (int nivel : {1, 4}) {
        HeadlessGame game(phone("Memory game"));
        // The level is stored before start(), as the scene lays out its board from the preferences
        // when it opens.
        game.prefs().setInt(pairs::keys::nivel, nivel);
        game.start();
        game.stepSeconds(1.5);
        expectThumbSized(game, "level " + std::to_string(nivel));
    }
    // The largest narrow board of the extra mode, its start dialog and its lost card.
    HeadlessGame game(phone("Memory game levels"));
    game.prefs().setInt(pairs::keys::memoryPuzzleLevel, 20);
    game.start();
    game.step(3);
    expectThumbSized(game, "the start dialog");
    ASSERT_TRUE(game.tap("botonStart"));
    game.stepSeconds(1.5);
    expectThumbSized(game, "the largest board");
    // The clock starts with the first turned card; a found pair makes the video worth a look.
    pairs::memory_test::finishDeal(game);
    pairs::memory_test::playPairs(game, 1);
    // Plays no further card, so the clock runs out and the lost card appears with its video
    // button. The limit only ends the wait if that never happens.
    ASSERT_TRUE(game.stepUntil([&] { return game.visible("botonRewardedAd"); }, 320));
    game.stepSeconds(1);
    expectThumbSized(game, "the lost level");
    ASSERT_TRUE(game.tap("botonRewardedAd"));
    game.step(2);
    expectThumbSized(game, "the video");
}

// Walks one game through its states in the order a player could reach them, and measures after
// each change, as every state brings other controls. The reference to the controller is last used
// before back is pressed, since back may leave the scene.
TEST(ControlSizeTest, TheSudokuInEveryStateOnASmallPhone) {
    using pairs::sudoku_test::controller;
    HeadlessGame game(phone("Sudoku"));
    game.start();
    game.step(3);
    expectThumbSized(game, "sudoku, making the puzzle");
    pairs::sudoku_test::waitPlaying(game);
    pairs::Sudoku& s = controller(game);
    expectThumbSized(game, "sudoku");
    // The clue limit's slider takes a thumb too, though it is no button.
    const engine::Rect slider = game.find("maxCluesSlider")->rect().canvasBounds();
    // Only the height is checked: it is what a thumb has to hit on a slider that is dragged
    // sideways.
    EXPECT_GE(slider.height * game.engine().pixelsPerUnit(), kThumb - 0.5f);
    // With notes on, picking the 3 and tapping an empty cell writes a note. Undoing it leaves a
    // step to redo, the state in which undo and redo both matter.
    ASSERT_TRUE(game.tap("notesButton"));
    ASSERT_TRUE(s.notesOn());
    ASSERT_TRUE(game.tap("chip3"));
    ASSERT_TRUE(game.tap(std::to_string(pairs::sudoku_test::firstEmpty(s))));
    ASSERT_TRUE(game.tap("undoButton"));
    expectThumbSized(game, "sudoku with notes, something to redo");
    ASSERT_TRUE(game.tap("notesButton"));
    ASSERT_TRUE(game.tap("solutionButton"));
    ASSERT_TRUE(game.visible("confirmSolution"));
    expectThumbSized(game, "sudoku, the solution asked for");
    ASSERT_TRUE(game.tap("confirmShow"));
    // The solution comes in with an effect, so the wait is taken from the controller's own
    // effectTime, with half a second to spare, and follows any change to it.
    game.stepSeconds(s.effectTime + 0.5);
    expectThumbSized(game, "sudoku, the solution shown");
    // Whatever back brings (a question, or the puzzles screen).
    game.pressBack();
    game.step(3);
    expectThumbSized(game, "sudoku, back pressed");
}

TEST(ControlSizeTest, TheSudokuSolvedOnASmallPhone) {
    HeadlessGame game(phone("Sudoku"));
    game.start();
    pairs::sudoku_test::waitPlaying(game);
    pairs::Sudoku& s = pairs::sudoku_test::controller(game);
    for (size_t i = 0; i < s.cells.size(); ++i) {
        // Clues are already filled in. For the other cells the index in `cells` is also the name
        // of the element on screen, so the pointer is put over it and its solution typed as a
        // digit key.
        if (s.cells[i].clue) continue;
        game.hoverAt(*game.centre(std::to_string(i)));
        game.pressKey(engine::digitKey(s.cells[i].solution));
    }
    game.stepSeconds(1);
    ASSERT_TRUE(game.visible("solvedBanner"));
    expectThumbSized(game, "sudoku solved");
}

TEST(ControlSizeTest, TheWordSearchItsLevelAndItsEndOnASmallPhone) {
    HeadlessGame game(phone("Word Search"));
    game.start();
    game.stepSeconds(1);
    expectThumbSized(game, "word search categories");
    pairs::wordsearch_test::startCategory(game, 0);
    expectThumbSized(game, "word search level");
    pairs::wordsearch_test::findEveryWord(game);
    game.stepSeconds(2);
    // Makes sure that the level has really ended. Otherwise the grid would be measured a second
    // time under the end panel's name.
    ASSERT_TRUE(pairs::wordsearch_test::controller(game).levelDone);
    expectThumbSized(game, "word search end panel");
}

TEST(ControlSizeTest, TheSlidingPictureAndTicTacToeToTheirEndsOnASmallPhone) {
    for (int level : {0, 5}) {
        HeadlessGame game(phone("Sliding Puzzle"));
        game.prefs().setInt(pairs::sliding::kLevelKey, level);
        game.start();
        game.stepSeconds(2);
        const std::string where = "sliding picture " + std::to_string(level + 1);
        expectThumbSized(game, where);
        pairs::SlidingPuzzle* p = game.engine().findObjectOfType<pairs::SlidingPuzzle>();
        ASSERT_NE(p, nullptr);
        // Runs the ending directly instead of solving the picture, as only the controls left on
        // the finished screen matter here. Levels count from 0 in the preferences and from 1 in
        // the messages.
        p->startRoutine(p->endGame());
        game.stepSeconds(3);
        expectThumbSized(game, where + " complete");
    }
    struct Round {
        const char* result;
        std::vector<int> moves;
    };
    // With turns alternating, the first list gives the first player 0, 3 and 6, a full line, on
    // the fifth tap. The second fills all nine cells, 0, 2, 3, 7, 8 against 1, 4, 5, 6, and
    // neither side has a line.
    for (const Round& r : {Round{"won", {0, 1, 3, 4, 6}}, {"drawn", {0, 1, 2, 4, 3, 5, 7, 6, 8}}}) {
        HeadlessGame game(phone("Tic Tac Toe"));
        game.start();
        game.stepSeconds(2);
        expectThumbSized(game, "tic-tac-toe");
        for (int cell : r.moves) {
            ASSERT_TRUE(game.tap(std::to_string(cell))) << cell;
            // Gives each move time to settle before the next tap, which would otherwise come in
            // the same frame.
            game.stepSeconds(0.6);
        }
        game.stepSeconds(2);
        expectThumbSized(game, std::string("tic-tac-toe ") + r.result);
    }
}

// The header of every game, with its help open by itself and, on a timed screen, its pause.
const std::vector<std::string> kHeaderParts = {"Header", "helpDialog", "pauseDialog"};

// Measures only what lies under kHeaderParts, as the boards have tests of their own. The help is
// measured while open, then closed to measure the header without it. Pausing is tried on Sudoku
// alone.
TEST(ControlSizeTest, EveryGamesHeaderHelpAndPauseOnASmallPhone) {
    for (const char* scene : {"Memory game", "Memory game levels", "Sudoku", "Word Search",
                              "Sliding Puzzle", "Tic Tac Toe"}) {
        HeadlessOptions options = phone(scene);
        options.helpFirstTime = true;
        HeadlessGame game(options);
        game.start();
        game.step(3);
        ASSERT_EQ(game.scene(), scene);
        ASSERT_TRUE(game.visible("helpClose")) << scene;
        expectThumbSized(game, std::string(scene) + ", help", kHeaderParts);
        ASSERT_TRUE(game.tap("helpClose"));
        expectThumbSized(game, std::string(scene) + ", header", kHeaderParts);
    }
    HeadlessGame game(phone("Sudoku"));
    game.start();
    ASSERT_TRUE(game.stepUntil(
        [&] {
            auto* sudoku = game.engine().findObjectOfType<pairs::Sudoku>();
            // The controller may not exist in the first frames, so it is tested for null before
            // its clock is asked. The pause button is tapped only once the clock runs, after the
            // puzzle has been made.
            return sudoku && sudoku->clockRunning();
        },
        20));
    ASSERT_TRUE(game.tap("botonPause"));
    ASSERT_TRUE(game.visible("botonResume"));
    expectThumbSized(game, "sudoku, paused", kHeaderParts);
}

}  // namespace
