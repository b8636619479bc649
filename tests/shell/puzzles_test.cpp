/*
 * Walks between the menu, the puzzle list and the puzzles with taps and the back button, and
 * checks what the cards show for a language and for stored progress. The walk is one long run of a
 * single game, so each round has to end on the menu where the next begins. Preferences are set
 * before launch, so they are in place when the screen starts.
 */
#include <gtest/gtest.h>

#include "game/pref_keys.h"
#include "shell_test_support.h"
#include "sliding/sliding_names.h"

namespace pairs::shell_test {
namespace {

// Every puzzle the build has, as the screen lists it: its card and the scene the card opens.
const std::vector<std::pair<std::string, std::string>> kPuzzles = {
    {"botonSudoku", "Sudoku"},
    {"botonWordSearch", "Word Search"},
    {"botonSlidingPuzzle", "Sliding Puzzle"},
    {"botonTicTacToe", "Tic Tac Toe"}};

TEST(PuzzlesTest, TheMenuLeadsToEveryPuzzleAndEachLeadsBack) {
    headless::HeadlessGame game(opening("Inicio"));
    launch(game);
    int listed = 0;
    for (const auto& [card, scene] : kPuzzles) {
        if (!game.engine().hasScene(scene)) continue;  // a build without that module
        ++listed;
        ASSERT_TRUE(tapAndSettle(game, "botonPuzzles"));
        ASSERT_EQ(game.scene(), "Puzzles");
        // tapAndSettle ends on the frame that loads the scene; this further frame lets the screen
        // start before its card is tapped.
        game.step();
        ASSERT_TRUE(tapAndSettle(game, card)) << card;
        EXPECT_EQ(game.scene(), scene);
        game.step(3);
        game.pressBack();
        game.step();
        EXPECT_EQ(game.scene(), "Puzzles") << "back from " << scene;
        game.step();
        game.pressBack();
        game.step();
        EXPECT_EQ(game.scene(), "Inicio");
        game.step();
    }
    // Puzzles without a scene are skipped above, so this keeps the test from passing with nearly
    // nothing checked.
    EXPECT_GE(listed, 2);
}

TEST(PuzzlesTest, EachCardIsNamedInTheLanguageAndShowsOnlyStoredProgress) {
    headless::HeadlessGame game(opening("Puzzles"));
    game.prefs().setString(keys::idioma, "de");
    launch(game);
    EXPECT_EQ(game.text("nameTicTacToe"), "Tic-Tac-Toe");
    EXPECT_EQ(game.text("nameSlidingPuzzle"), "Schiebepuzzle");
    EXPECT_FALSE(game.visible("progressSlidingPuzzle")) << "nothing stored yet";
    EXPECT_FALSE(game.visible("progressTicTacToe"));

    headless::HeadlessGame again(opening("Puzzles"));
    again.prefs().setString(keys::idioma, "es");
    again.prefs().setInt(sliding::kLevelKey, 2);
    launch(again);
    // The stored level counts from zero and the card from one: 2 is shown as picture 3.
    EXPECT_EQ(again.text("progressSlidingPuzzle"), "Imagen 3 de 6");
    again.pressBack();
    again.step();
    EXPECT_EQ(again.scene(), "Inicio");
}

}  // namespace
}  // namespace pairs::shell_test
