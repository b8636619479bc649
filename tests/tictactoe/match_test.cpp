#include "tictactoe/match.h"

#include <gtest/gtest.h>

#include <vector>

namespace pairs::tictactoe {
namespace {

// Plays the cells in order, one second apart, every move accepted.
void play(Match& match, const std::vector<int>& cells) {
    for (int cell : cells) {
        ASSERT_TRUE(match.place(cell)) << "cell " << cell;
        match.tick(1);
    }
}

TEST(TicTacToeMatch, PlayerOneMovesFirstAndTurnsAlternate) {
    Match match;
    EXPECT_TRUE(match.player1Turn());
    ASSERT_TRUE(match.place(4));
    EXPECT_EQ(match.cells()[4], 1);
    EXPECT_FALSE(match.player1Turn());
    ASSERT_TRUE(match.place(0));
    EXPECT_EQ(match.cells()[0], 2);
    EXPECT_TRUE(match.player1Turn());
}

TEST(TicTacToeMatch, ATakenCellChangesNeitherTheTurnNorTheClock) {
    Match match;
    match.tick(5);
    EXPECT_EQ(match.time(), 0);  // no move yet, no clock
    ASSERT_TRUE(match.place(4));
    match.tick(2);
    EXPECT_FALSE(match.place(4));
    EXPECT_FALSE(match.player1Turn());
    EXPECT_EQ(match.cells()[4], 1);
    EXPECT_EQ(match.time(), 2);
    EXPECT_FALSE(match.place(9));
    EXPECT_FALSE(match.place(-1));
}

TEST(TicTacToeMatch, AWinOnTheNinthMoveIsAWin) {
    // X O X / O X O / O X . with player one to move: cell 8 fills the board and the diagonal.
    Match match;
    play(match, {0, 1, 2, 3, 4, 5, 7, 6});
    ASSERT_FALSE(match.outcome());
    ASSERT_TRUE(match.place(8));
    ASSERT_TRUE(match.outcome());
    EXPECT_EQ(match.outcome()->winner, 1);
    EXPECT_EQ(match.outcome()->line, (Line{0, 4, 8}));
}

TEST(TicTacToeMatch, AFullBoardWithoutALineIsADrawAndStopsTheClock) {
    // X O X / X O O / O X X
    Match match;
    play(match, {0, 1, 2, 4, 3, 5, 7, 6});
    EXPECT_TRUE(match.clockRunning());
    ASSERT_TRUE(match.place(8));
    ASSERT_TRUE(match.outcome());
    EXPECT_EQ(match.outcome()->winner, 0);
    EXPECT_EQ(match.outcome()->line, std::nullopt);
    EXPECT_FALSE(match.clockRunning());
    match.tick(3);
    EXPECT_EQ(match.time(), 8);
}

TEST(TicTacToeMatch, ADecidedGameTakesNoFurtherMoves) {
    // Player two wins row 1 with cells left empty.
    Match match;
    play(match, {0, 3, 1, 4, 8, 5});
    ASSERT_TRUE(match.outcome());
    EXPECT_EQ(match.outcome()->winner, 2);
    EXPECT_EQ(match.outcome()->line, (Line{3, 4, 5}));
    const Cells before = match.cells();
    EXPECT_FALSE(match.place(2));
    EXPECT_EQ(match.cells(), before);
    EXPECT_TRUE(match.player1Turn());
    match.tick(10);
    EXPECT_EQ(match.time(), 5);  // stopped on the winning move, before its tick
    EXPECT_EQ(match.outcome()->winner, 2);
}

}  // namespace
}  // namespace pairs::tictactoe
