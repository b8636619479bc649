/*
 * Checks how a complete line and a full board are recognised, using boards written as nine
 * characters, row by row. Each row of a table pairs a board with the line it should yield, or
 * none, and a single loop runs them all. The boards with two complete lines fix which one is
 * reported.
 */
#include "tictactoe/lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace pairs::tictactoe {
namespace {

// The array size of ten is nine cells plus the terminating zero, so a literal of another length
// does not compile. Characters other than X and O become 0.
Cells board(const char (&rows)[10]) {
    Cells cells{};
    for (size_t i = 0; i < 9; ++i) cells[i] = rows[i] == 'X' ? 1 : rows[i] == 'O' ? 2 : 0;
    return cells;
}

struct LineCase {
    const char* name;
    Cells cells;
    std::optional<Line> line;
};

TEST(TicTacToeLines, TheFirstCompleteLineInCheckOrderIsTaken) {
    const std::vector<LineCase> cases = {
        {"column 0", board("X..X..X.."), Line{0, 3, 6}},
        {"row 0", board("OOO......"), Line{0, 1, 2}},
        {"column 1", board(".X..X..X."), Line{1, 4, 7}},
        {"row 1", board("...OOO..."), Line{3, 4, 5}},
        {"column 2", board("..X..X..X"), Line{2, 5, 8}},
        {"row 2", board("......XXX"), Line{6, 7, 8}},
        {"diagonal", board("O...O...O"), Line{0, 4, 8}},
        {"other diagonal", board("..X.X.X.."), Line{2, 4, 6}},
        // Two lines at once: column 0 comes before row 0, every column before row 2.
        {"column 0 and row 0", board("XXXX..X.."), Line{0, 3, 6}},
        {"row 2 and column 2", board("..O..OOOO"), Line{2, 5, 8}},
        {"row 1 and a diagonal", board("X..XXX..X"), Line{3, 4, 5}},
        {"both diagonals", board("X.X.X.X.X"), Line{0, 4, 8}},
        {"mixed marks", board("XOX......"), std::nullopt},
        {"empty", board("........."), std::nullopt},
    };
    for (const LineCase& c : cases) EXPECT_EQ(firstCompleteLine(c.cells), c.line) << c.name;
}

TEST(TicTacToeLines, AFullBoardHasNoEmptyCell) {
    EXPECT_TRUE(full(board("XOXXOOOXX")));
    // Cell 5 alone is open, and that is enough.
    EXPECT_FALSE(full(board("XOXXO.OXX")));
}

}  // namespace
}  // namespace pairs::tictactoe
