/*
 * Plays the tic-tac-toe scene in a headless game, tapping cells by object name and reading back
 * labels, mark pictures and the controller's match. A case builds its own game from the shared
 * options, waits until the ninth cell is there, taps a list of cells and then steps time on before
 * checking what has moved or changed colour. Cells are the objects "0" to "8", counted row by row,
 * and the first child of a cell is its mark. The order matters: the helpers look objects up by
 * name, so the board must be dealt before marks are read or cells tapped.
 */
#include "tictactoe/tictactoe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "testing/headless_game.h"

namespace pairs {
namespace {

using headless::HeadlessGame;
using headless::HeadlessOptions;

HeadlessOptions ticTacToe() {
    HeadlessOptions o;
    o.openScene = "Tic Tac Toe";
    return o;
}

// Dereferences the search result at once, so call it only after the scene has started and holds a
// controller.
TacTacToe& controllerOf(HeadlessGame& game) {
    return *game.engine().findObjectOfType<TacTacToe>();
}

// Gives nullptr while the cell has not been dealt. The tests dereference the result directly, so
// they call this only once the board is complete.
engine::Image* mark(HeadlessGame& game, int cell) {
    engine::Object* o = game.find(std::to_string(cell));
    return o ? o->child(0)->getComponent<engine::Image>() : nullptr;
}

bool gameOver(HeadlessGame& game) {
    return game.find("Game")->getComponent<engine::Animator>()->getBool("game over");
}

// Opens the scene and waits for the whole board.
void dealt(HeadlessGame& game) {
    game.start();
    // A failed ASSERT returns from this helper alone and the calling test carries on. ASSERT
    // macros also need a void function, which is why the helper returns nothing.
    ASSERT_TRUE(game.stepUntil([&] { return game.find("8") != nullptr; }, 3));
    game.step();
}

// A successful tap does not mean that a mark was placed: a taken cell is tapped through here too,
// and that tap must also succeed.
void play(HeadlessGame& game, const std::vector<int>& cells) {
    for (int c : cells) ASSERT_TRUE(game.tap(std::to_string(c))) << c;
}

TEST(TicTacToeScene, TheBoardIsDealtCellByCellWithEveryMarkHidden) {
    HeadlessGame game(ticTacToe());
    game.start();
    ASSERT_TRUE(game.stepUntil([&] { return game.find("0") != nullptr; }, 3));
    EXPECT_EQ(game.find("1"), nullptr);
    // Bounds the pace of the deal. If the cells come at even intervals, cell 4 within half a
    // second of cell 0 means at most 0.125 s a cell, and cell 8 still absent means more than about
    // 0.06 s.
    game.stepSeconds(0.5);
    EXPECT_NE(game.find("4"), nullptr);
    EXPECT_EQ(game.find("8"), nullptr);
    ASSERT_TRUE(game.stepUntil([&] { return game.find("8") != nullptr; }, 3));
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(game.find(std::to_string(i)), nullptr) << i;
        EXPECT_FALSE(game.find(std::to_string(i))->child(0)->activeSelf()) << i;
    }
    EXPECT_EQ(game.text("player turn text"), "Player one's turn");
    EXPECT_EQ(game.text("win text"), "");
}

TEST(TicTacToeScene, MarksAlternateAndTheTurnLabelFlipsOnceOver) {
    HeadlessGame game(ticTacToe());
    dealt(game);
    TacTacToe& ttt = controllerOf(game);
    play(game, {4});
    EXPECT_TRUE(game.find("4")->child(0)->activeSelf());
    EXPECT_EQ(mark(game, 4)->picture.texture, "ttt_x");
    EXPECT_EQ(mark(game, 4)->color, ttt.spriteColor);
    EXPECT_EQ(game.text("player turn text"), "Player two's turn");
    // The text has already changed while the flip is still running. Ten frames later the label
    // must be caught mid-turn, and half a second after that it must be at rest.
    EXPECT_TRUE(ttt.turning());
    game.step(10);
    EXPECT_NE(game.find("player turn text")->rect().rotation.x, 0);
    game.stepSeconds(0.5);
    EXPECT_FALSE(ttt.turning());
    // Compared exactly with the zero vector, so the flip has to end on zero itself, not close to
    // it.
    EXPECT_EQ(game.find("player turn text")->rect().rotation, (engine::Vec3{}));

    play(game, {0});
    EXPECT_EQ(mark(game, 0)->picture.texture, "ttt_o");
    EXPECT_EQ(game.text("player turn text"), "Player one's turn");

    // A taken cell changes nothing.
    game.stepSeconds(1);
    // No step lies between this reading and the last check, so the clock has to advance during the
    // frames that the tap itself takes.
    const float time = ttt.match().time();
    play(game, {4});
    EXPECT_EQ(mark(game, 4)->picture.texture, "ttt_x");
    EXPECT_EQ(game.text("player turn text"), "Player one's turn");
    EXPECT_FALSE(ttt.turning());
    EXPECT_TRUE(ttt.match().player1Turn());
    EXPECT_GT(ttt.match().time(), time);  // the clock, started, runs on
}

// Moves alternate between the players, starting with player one. In the "row" case player one
// takes 0, 8 and 1, and player two wins with 3, 4 and 5 on the sixth move.
struct WinCase {
    const char* name;
    std::vector<int> moves;
    std::string result;
    std::vector<int> line;  // highlighted, in order; empty for a draw
};

TEST(TicTacToeScene, EachKindOfLineWinsAndIsHighlightedMarkByMark) {
    const std::vector<WinCase> cases = {
        {"column", {0, 1, 3, 4, 6}, "PLAYER 1 WINS", {0, 3, 6}},
        {"row", {0, 3, 8, 4, 1, 5}, "PLAYER 2 WINS", {3, 4, 5}},
        {"diagonal", {2, 0, 4, 1, 6}, "PLAYER 1 WINS", {2, 4, 6}},
        // The ninth move completes row 0 and column 0 at once: column 0 comes first.
        {"ninth move", {1, 4, 2, 5, 3, 7, 6, 8, 0}, "PLAYER 1 WINS", {0, 3, 6}},
        {"draw", {0, 1, 2, 4, 3, 5, 7, 6, 8}, "DRAW", {}},
    };
    for (const WinCase& c : cases) {
        HeadlessGame game(ticTacToe());
        dealt(game);
        TacTacToe& ttt = controllerOf(game);
        play(game, c.moves);
        EXPECT_EQ(game.text("win text"), c.result) << c.name;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test: the game must have taken less than ten seconds.
        EXPECT_EQ(game.text("game time label").rfind("Time: 0:0", 0), 0u) << c.name;
        EXPECT_FALSE(ttt.match().clockRunning()) << c.name;
        // The result text is there at once, but the animator's flag has to wait until the
        // highlighting is over. It is checked again below, after that time has passed.
        EXPECT_FALSE(gameOver(game)) << c.name;
        // Nobody's turn under a result.
        for (const char* part : {"TurnPlate", "player turn text", "turnMark"})
            EXPECT_FALSE(game.visible(part)) << c.name << " " << part;

        // Each mark keeps its player's colour until the line takes the highlight.
        auto own = [&](int cell) {
            // Only meaningful for a cell that holds a mark: an empty one would also get player
            // two's colour.
            return ttt.match().cells()[static_cast<size_t>(cell)] == 1 ? ttt.spriteColor
                                                                       : ttt.player2Color;
        };
        // The highlight time is shared evenly by the three marks, so after each third one more
        // mark of the line has changed. After the second third, marks 0 and 1 have the highlight
        // and mark 2 still has its own colour.
        const float third = ttt.markEffectTime / 3;
        for (size_t i = 0; i < c.line.size(); ++i) {
            game.stepSeconds(third);
            for (size_t j = 0; j < c.line.size(); ++j)
                EXPECT_EQ(mark(game, c.line[j])->color, j <= i ? ttt.markColor : own(c.line[j]))
                    << c.name << " after " << i + 1 << " thirds, cell " << c.line[j];
        }
        // Brings both kinds of ending to the same moment, 0.6 s after the highlight time. A win
        // has already used three thirds, so 0.6 s remain; a draw has used none and waits the full
        // time here.
        game.stepSeconds(ttt.markEffectTime + 0.6 - third * static_cast<float>(c.line.size()));
        EXPECT_TRUE(gameOver(game)) << c.name;
        for (int cell = 0; cell < 9; ++cell) {
            const bool shown = mark(game, cell)->object().activeSelf();
            // Skips empty cells, which have no owner, and the winning line, whose colours were
            // checked above. What remains must be untouched by the highlight.
            if (!shown || std::ranges::find(c.line, cell) != c.line.end()) continue;
            EXPECT_EQ(mark(game, cell)->color, own(cell)) << c.name << " cell " << cell;
        }
    }
}

TEST(TicTacToeScene, ADecidedGameTakesNoMoreMovesUntilTheRestart) {
    HeadlessGame game(ticTacToe());
    dealt(game);
    play(game, {0, 1, 3, 4, 6});
    // Taken right after the winning move, to show that neither the two seconds nor the refused
    // taps below move the clock.
    const std::string time = game.text("game time label");
    game.stepSeconds(2);
    play(game, {8, 2});
    EXPECT_FALSE(game.find("8")->child(0)->activeSelf());
    EXPECT_FALSE(game.find("2")->child(0)->activeSelf());
    EXPECT_EQ(game.text("win text"), "PLAYER 1 WINS");
    EXPECT_EQ(game.text("game time label"), time);
    EXPECT_FALSE(game.visible("player turn text"));

    // The new game is begun by the other player.
    ASSERT_TRUE(game.tap("restartButton"));
    // The finished board also has an object named "8". Without these frames the wait below could
    // be met by the old cell before the restart has taken effect.
    game.step(3);
    ASSERT_TRUE(game.stepUntil([&] { return game.find("8") != nullptr; }, 3));
    EXPECT_EQ(game.text("win text"), "");
    EXPECT_TRUE(game.visible("TurnPlate"));
    EXPECT_EQ(game.text("player turn text"), "Player two's turn");
    EXPECT_FALSE(gameOver(game));
    EXPECT_EQ(controllerOf(game).match().time(), 0);
    play(game, {8});
    // The picture belongs to the player and not to the move number: player two opens this game, so
    // its first mark is an O.
    EXPECT_EQ(mark(game, 8)->picture.texture, "ttt_o");
}

TEST(TicTacToeScene, TheClockRunsFromTheFirstMoveToTheEnd) {
    HeadlessGame game(ticTacToe());
    dealt(game);
    game.stepSeconds(30);  // no move yet: no time
    EXPECT_EQ(controllerOf(game).match().time(), 0);
    play(game, {0});
    // The 75 seconds fall between the first move and the last four. The frames used by the taps
    // come on top and must stay under one second for the label to read 1:15.
    game.stepSeconds(75);
    play(game, {1, 3, 4, 6});
    EXPECT_EQ(game.text("game time label"), "Time: 1:15");
}

TEST(TicTacToeScene, TheBackKeyAndTheBackButtonLeadToThePuzzles) {
    // Leaving the scene ends the use of that game, so each way back starts with a new one.
    for (bool key : {true, false}) {
        HeadlessGame game(ticTacToe());
        dealt(game);
        if (key)
            game.pressBack();
        else
            ASSERT_TRUE(game.tap("botonBack"));
        game.step(3);
        EXPECT_EQ(game.scene(), "Puzzles");
    }
}

}  // namespace
}  // namespace pairs
