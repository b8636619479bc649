// The scene against the computer and across visits: who begins, the tally, the open game kept
// through a kill, and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/keyboard_focus.h"
#include "game/name_number.h"
#include "testing/headless_game.h"
#include "testing/killed_child.h"
#include "tictactoe/tally.h"
#include "tictactoe/tictactoe.h"
#include "tictactoe/tictactoe_names.h"

namespace pairs {
namespace {

using headless::HeadlessGame;
using headless::HeadlessOptions;
using tictactoe::Mode;

// With a data folder given, two games can share what is stored there, as the kill test does.
HeadlessOptions ticTacToe(const std::filesystem::path& dataDir = {}, uint32_t seed = 1) {
    HeadlessOptions o;
    o.openScene = "Tic Tac Toe";
    o.dataDir = dataDir;
    o.seed = seed;
    return o;
}

// The result is dereferenced unchecked, so the scene must be up first: call dealt() before this.
// Fetch it again after a restart rather than keeping the old reference.
TacTacToe& controllerOf(HeadlessGame& game) {
    return *game.engine().findObjectOfType<TacTacToe>();
}

// Waits for both the controller and cell 8, the last of the board, then takes one more step. A
// failed assertion leaves only this helper, and the calling test runs on.
void dealt(HeadlessGame& game) {
    ASSERT_TRUE(game.stepUntil(
        [&] {
            auto* ttt = game.engine().findObjectOfType<TacTacToe>();
            return ttt && game.find("8") != nullptr;
        },
        3));
    game.step();
}

// Reads what is drawn rather than what the match holds. A missing cell and one whose first child
// is inactive both give an empty string.
std::string markAt(HeadlessGame& game, int cell) {
    engine::Object* o = game.find(std::to_string(cell));
    return o && o->child(0)->activeSelf() ? game.picture(o->child(0)->name()) : "";
}

// Counts both sides' marks together.
int marks(const tictactoe::Cells& cells) {
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](int32_t c) { return c != 0; }));
}

TEST(TicTacToeModes, TheComputerAnswersEachMoveAndTheFirstMoveAlternates) {
    HeadlessGame game(ticTacToe());
    // The mode is stored before the start so that the scene opens in it.
    game.prefs().setInt(tictactoe::kModeKey, static_cast<int>(Mode::easy));
    game.start();
    dealt(game);
    TacTacToe& ttt = controllerOf(game);
    EXPECT_EQ(game.text("player turn text"), "Your turn");
    ASSERT_TRUE(game.tap("4"));
    EXPECT_EQ(game.text("player turn text"), "The computer's turn");
    // Its turn: a tap on the board is not taken for it.
    for (int c = 0; c < 9; ++c)
        if (c != 4) game.tap(std::to_string(c));
    // Still only the mark on 4, although the other eight cells were tapped.
    EXPECT_EQ(marks(ttt.match().cells()), 1);
    // The extra 0.1 takes the clock past the computer's pause, so its answer is on the board.
    game.stepSeconds(ttt.computerPause + 0.1);
    EXPECT_EQ(marks(ttt.match().cells()), 2);
    EXPECT_EQ(game.text("player turn text"), "Your turn");

    // The next game begins with the computer's move, the one after with the player's.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(game.tap("restartButton"));
        game.step(3);
        dealt(game);
        TacTacToe& next = controllerOf(game);
        const bool computerFirst = round == 0;
        EXPECT_EQ(next.match().player1First(), !computerFirst) << round;
        // The wait is made in both rounds: in the first it lets the computer open, in the second
        // it shows that it leaves the opening to the player.
        game.stepSeconds(next.computerPause + 0.1);
        EXPECT_EQ(marks(next.match().cells()), computerFirst ? 1 : 0) << round;
    }
}

TEST(TicTacToeModes, AGameAgainstThePerfectComputerIsNeverWonAndLandsInItsTally) {
    // Different seeds vary the computer's choices among its perfect moves.
    for (uint32_t seed : {1u, 2u, 3u}) {
        HeadlessGame game(ticTacToe({}, seed));
        game.prefs().setInt(tictactoe::kModeKey, static_cast<int>(Mode::perfect));
        game.start();
        dealt(game);
        TacTacToe& ttt = controllerOf(game);
        // The player takes the lowest free cell each turn until the game ends.
        while (!ttt.match().outcome()) {
            // The loop stops at the first tap that is taken, which makes one move per turn. Taken
            // cells are skipped without a tap.
            for (int c = 0; c < 9; ++c)
                if (ttt.match().cells()[static_cast<size_t>(c)] == 0 && game.tap(std::to_string(c)))
                    break;
            // Gives the computer time to answer, so the next pass starts on the player's turn or
            // with the game over.
            game.stepSeconds(ttt.computerPause + 0.1);
        }
        EXPECT_NE(ttt.match().outcome()->winner, 1) << seed;
        const tictactoe::Tally tally = tictactoe::readTally(game.prefs(), Mode::perfect);
        EXPECT_EQ(tally.wins, 0) << seed;
        // A loss or a draw are both possible, but the game must be counted exactly once.
        EXPECT_EQ(tally.losses + tally.draws, 1) << seed;
        EXPECT_EQ(game.prefs().getString(tictactoe::kGameKey), "") << seed;
        EXPECT_EQ(game.text("tallyLabel"), std::to_string(tally.wins) + " won · " +
                                               std::to_string(tally.losses) + " lost · " +
                                               std::to_string(tally.draws) + " drawn");
        game.stepSeconds(2);
        ASSERT_TRUE(game.tap("botonBack"));
        game.step(3);
        // Searching from position 0 only makes this a test of how the text begins. The losses and
        // draws after it depend on the seed.
        EXPECT_EQ(game.text("progressTicTacToe").rfind("Perfect: 0 won · ", 0), 0u)
            << game.text("progressTicTacToe");
    }
}

TEST(TicTacToeModes, TwoPlayersCountEachSidesWinsApart) {
    HeadlessGame game(ticTacToe());
    game.start();
    dealt(game);
    // No mode is stored, so this is the two-player game and the taps need no pauses between them.
    // X takes 0, 3 and 6 and O takes 1 and 4, which completes column 0 on the fifth tap.
    for (int c : {0, 1, 3, 4, 6}) ASSERT_TRUE(game.tap(std::to_string(c)));
    EXPECT_EQ(game.text("tallyLabel"), "X 1 · O 0 · draws 0");
    EXPECT_EQ(tictactoe::readTally(game.prefs(), Mode::twoPlayers).wins, 1);
    // The win went to the tally of its own mode and not to another's.
    EXPECT_EQ(tictactoe::readTally(game.prefs(), Mode::easy).wins, 0);
}

TEST(TicTacToeModes, ChoosingAModeStartsANewGameInItAndTheModeIsKept) {
    HeadlessGame game(ticTacToe());
    game.start();
    dealt(game);
    ASSERT_TRUE(game.tap("0"));
    ASSERT_TRUE(game.tap("modeMedium"));
    game.step(3);
    dealt(game);
    EXPECT_EQ(controllerOf(game).mode(), Mode::medium);
    EXPECT_EQ(game.prefs().getInt(tictactoe::kModeKey), static_cast<int>(Mode::medium));
    // The mark tapped before the mode change is gone from the new board.
    EXPECT_EQ(markAt(game, 0), "");
    // The abandoned game counted for nobody.
    const tictactoe::Tally two = tictactoe::readTally(game.prefs(), Mode::twoPlayers);
    EXPECT_EQ(two.wins + two.losses + two.draws, 0);
}

TEST(TicTacToeModes, AnOpenGameSurvivesAKillAndComesBackAsItWas) {
    headless::TempFolder folder;
    // The folder is created outside the played game, so its contents are still there for the
    // second game below.
    ASSERT_TRUE(headless::playThenKill([&] {
        HeadlessGame game(ticTacToe(folder.path()));
        game.prefs().setInt(tictactoe::kModeKey, static_cast<int>(Mode::medium));
        game.start();
        dealt(game);
        game.tap("4");
        game.stepSeconds(1);
        // The computer has answered once and may have taken cell 0. In that case cell 2 is still
        // free, so the player's second move lands either way.
        game.tap(game.find("0") && !game.find("0")->child(0)->activeSelf() ? "0" : "2");
        game.step();
    }));

    HeadlessGame game(ticTacToe(folder.path()));
    game.start();
    dealt(game);
    TacTacToe& ttt = controllerOf(game);
    // The second game never sets the mode, so it can only come from the folder.
    EXPECT_EQ(ttt.mode(), Mode::medium);
    EXPECT_EQ(marks(ttt.match().cells()), 3);  // two of the player's, one of the computer's
    EXPECT_EQ(ttt.match().cells()[4], 1);
    EXPECT_EQ(markAt(game, 4), "ttt_x");
    EXPECT_FALSE(ttt.match().player1Turn());
    EXPECT_EQ(game.text("player turn text"), "The computer's turn");
    // Its move comes, as it would have.
    game.stepSeconds(ttt.computerPause + 0.1);
    // The three marks brought back plus the computer's pending move.
    EXPECT_EQ(marks(ttt.match().cells()), 4);
}

TEST(TicTacToeModes, AKeptGameThatCannotBeIsSetAsideForANewOne) {
    // In the first text rows 0 and 1 are both complete, in the second the last field is negative,
    // and in the third the board has seven cells instead of nine. The fourth has a single cell,
    // the fifth ends in something that is no number, and the last has no separators at all.
    for (const char* kept : {"0|1|111222000|3", "0|1|120000000|-1", "0|1|1200000|3", "9|1|1|3",
                             "0|1|110000000|nan", "x"}) {
        HeadlessGame game(ticTacToe());
        game.prefs().setString(tictactoe::kGameKey, kept);
        game.start();
        dealt(game);
        EXPECT_EQ(marks(controllerOf(game).match().cells()), 0) << kept;
        // The log entry must quote the rejected text in full.
        EXPECT_TRUE(game.log().has("Tic-tac-toe: the kept game is not one: " + std::string(kept)))
            << kept;
    }
}

TEST(TicTacToeModes, TheArrowsAndEnterPlayACell) {
    HeadlessGame game(ticTacToe());
    game.start();
    dealt(game);
    const KeyboardFocus* focus = game.engine().findObjectOfType<KeyboardFocus>();
    ASSERT_NE(focus, nullptr);
    game.pressKey(engine::Key::down);  // shows the highlight
    // Presses down at most six more times, until the highlight is on an object whose name yields a
    // number, as the cells' names do.
    for (int i = 0; i < 6 && !(focus->focused() && nameNumber(*focus->focused())); ++i)
        game.pressKey(engine::Key::down);
    ASSERT_TRUE(focus->focused() && nameNumber(*focus->focused()));
    // The cell is read from the highlight instead of being fixed here, so the test does not depend
    // on which one is reached first.
    const int cell = *nameNumber(*focus->focused());
    game.pressKey(engine::Key::enter);
    game.step(2);
    EXPECT_EQ(controllerOf(game).match().cells()[static_cast<size_t>(cell)], 1);
    EXPECT_EQ(markAt(game, cell), "ttt_x");
}

}  // namespace
}  // namespace pairs
