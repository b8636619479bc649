/*
 * Checks which cells the computer picks in its perfect, medium and easy modes. The perfect moves
 * are tested by walking the game tree from an empty board, with each starter in turn. The modes
 * that draw at random are sampled many times from a fixed seed, and the cells that come up are
 * compared with those allowed, so a run is repeatable.
 */
#include "tictactoe/opponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace pairs::tictactoe {
namespace {

// Gives 0 both for an open game and for a draw, so callers that need the end of a game must also
// ask whether the board is full.
int winnerOf(const Cells& cells) {
    const std::optional<Line> line = firstCompleteLine(cells);
    return line ? cells[static_cast<size_t>((*line)[0])] : 0;
}

struct Lines {
    long games = 0;
    long lost = 0;
};

// Every game from here: the player tries every free cell, the computer every perfect move.
void everyLine(Cells& cells, int toMove, int computer, Lines& seen) {
    if (winnerOf(cells) != 0 || full(cells)) {
        ++seen.games;
        // The marks are 1 and 2, so 3 minus one gives the other: with the computer as 2, a line of
        // 1s is a loss.
        if (winnerOf(cells) == 3 - computer) ++seen.lost;
        return;
    }
    const std::vector<int> moves =
        toMove == computer ? perfectMoves(cells, computer) : freeCells(cells);
    // An empty list here would cut the branch off without counting a game.
    ASSERT_FALSE(moves.empty());
    for (int cell : moves) {
        cells[static_cast<size_t>(cell)] = toMove;
        everyLine(cells, 3 - toMove, computer, seen);
        // One board is shared by the whole recursion, so the move is taken back before the next
        // one is tried.
        cells[static_cast<size_t>(cell)] = 0;
    }
}

TEST(TicTacToeOpponent, ThePerfectComputerNeverLosesWhoeverStarts) {
    for (int starter : {1, 2}) {
        Cells cells{};
        Lines seen;
        everyLine(cells, starter, 2, seen);
        EXPECT_EQ(seen.lost, 0) << "starter " << starter;
        // Zero losses would also come from a walk that stopped early, so the number of finished
        // games is checked too.
        EXPECT_GT(seen.games, 1000) << "starter " << starter;
    }
}

TEST(TicTacToeOpponent, ThePerfectComputerTakesAWinAndPlaysOnlyPerfectMoves) {
    // X (1) holds 0 and 1, O (2) holds 3 and 4: O wins on 5 at once, rather than blocking on 2.
    const Cells cells{1, 1, 0, 2, 2, 0, 1, 0, 0};
    EXPECT_EQ(perfectMoves(cells, 2), (std::vector<int>{5}));
    // Against a corner opening the only moves that do not lose take the centre.
    EXPECT_EQ(perfectMoves(Cells{1, 0, 0, 0, 0, 0, 0, 0, 0}, 2), (std::vector<int>{4}));
    // Row 0 is already complete, so no move is left to choose.
    EXPECT_TRUE(perfectMoves(Cells{1, 1, 1, 2, 2, 0, 0, 0, 0}, 2).empty());

    engine::SeededRandom random(5);
    const Cells open{0, 0, 0, 0, 1, 0, 0, 0, 0};
    const std::vector<int> perfect = perfectMoves(open, 2);
    for (int i = 0; i < 50; ++i) {
        const int move = computerMove(Mode::perfect, open, 2, random);
        EXPECT_NE(std::ranges::find(perfect, move), perfect.end()) << move;
    }
}

TEST(TicTacToeOpponent, TheMediumComputerWinsThenBlocksThenPlaysAnyFreeCell) {
    struct Case {
        const char* name;
        Cells cells;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {"wins rather than blocks", {1, 1, 0, 2, 2, 0, 1, 0, 0}, {5}},
        {"blocks a row", {1, 1, 0, 0, 2, 0, 0, 0, 0}, {2}},
        {"blocks a diagonal", {2, 0, 1, 0, 1, 0, 0, 0, 0}, {6}},
        {"anything free", {1, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        // A new generator for each case keeps its draws independent of the cases before it.
        engine::SeededRandom random(9);
        std::set<int> chosen;
        for (int i = 0; i < 200; ++i) chosen.insert(computerMove(Mode::medium, c.cells, 2, random));
        // Comparing whole sets fails both for a cell that should not be played and for an allowed
        // one that never came up in 200 draws.
        EXPECT_EQ(chosen, c.allowed) << c.name;
    }
}

TEST(TicTacToeOpponent, TheEasyComputerPlaysEveryFreeCellSometimesAndNoTakenOne) {
    const Cells cells{1, 0, 2, 0, 1, 0, 0, 0, 0};
    engine::SeededRandom random(3);
    std::set<int> chosen;
    for (int i = 0; i < 300; ++i) chosen.insert(computerMove(Mode::easy, cells, 2, random));
    EXPECT_EQ(chosen, (std::set<int>{1, 3, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace pairs::tictactoe
