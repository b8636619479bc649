/*
 * Compares the row, column and box tests on a Grid with the same tests of plain::Sudoku, first on
 * random digits and then on a few chosen cells. The mode picks the digits that are compared: false
 * reads solution, true reads shown, whose counterpart in the plain class is text.
 */
#include "sudoku/grid.h"

#include <gtest/gtest.h>

#include "plain_sudoku.h"
#include "sudoku_test_support.h"
#include "test_random.h"

namespace pairs::sudoku {
namespace {

// Partly filled grids, some digits clashing, as the fill and the counter meet them.
TEST(PeerTests, AgreeWithTheUnitWalksInBothModes) {
    engine::SeededRandom random(11);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        plain::Sudoku s(random);
        s.cells.resize(kCells);
        Grid g;
        for (int i = 0; i < kCells; ++i) {
            // rowOf and columnOf in the plain class read gridIndex to find where a unit starts, so
            // it is set before any test runs.
            s.cells[i].gridIndex = i / 9;
            // The upper bound is excluded, so this gives 0 to 9, with 0 for an empty cell.
            // Solution and text are drawn apart, so a test that read the wrong one would show.
            const int digit = random.range(0, 10);
            const int text = random.range(0, 10);
            s.cells[i].solution = digit;
            s.cells[i].text = text ? std::to_string(text) : "";
            g.solution[i] = static_cast<uint8_t>(digit);
            g.shown[i] = static_cast<uint8_t>(text);
        }
        for (int n = 0; n < kCells; ++n) {
            for (int number = 1; number <= 9; ++number) {
                for (const bool mode : {false, true}) {
                    ASSERT_EQ(horizontal(g, number, n, mode), s.horizontal(number, n, mode));
                    ASSERT_EQ(vertical(g, number, n, mode), s.vertical(number, n, mode));
                    ASSERT_EQ(box(g, number, n, mode), s.box(number, n, mode));
                }
            }
        }
    }
}

TEST(PeerTests, ACellNeverConflictsWithItselfNorWithAnEmptyCell) {
    Grid g;
    g.solution[40] = 5;
    g.shown[40] = 5;
    for (const bool mode : {false, true}) {
        // Cell 40 holds the 5 that is asked about, and a cell is skipped in its own units.
        EXPECT_TRUE(horizontal(g, 5, 40, mode));
        EXPECT_TRUE(vertical(g, 5, 40, mode));
        EXPECT_TRUE(box(g, 5, 40, mode));
        // 36 shares the box, 39 the row, 13 the column with 40.
        EXPECT_FALSE(box(g, 5, 36, mode));
        EXPECT_FALSE(horizontal(g, 5, 39, mode));
        EXPECT_FALSE(vertical(g, 5, 13, mode));
        EXPECT_TRUE(horizontal(g, 4, 39, mode));
    }
    // The other mode does not look at the digits it does not compare.
    g.shown[40] = 0;
    EXPECT_TRUE(horizontal(g, 5, 39, true));
    EXPECT_FALSE(horizontal(g, 5, 39, false));
}

}  // namespace
}  // namespace pairs::sudoku
