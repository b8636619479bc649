/*
 * Checks the box-by-box cell numbering against a layout written out by hand, then the unit and
 * peer tables against peer sets rebuilt from the units.
 */
#include <gtest/gtest.h>

#include <set>

#include "sudoku/positions.h"
#include "sudoku/units.h"

namespace pairs::sudoku {
namespace {

TEST(Positions, LayoutTableAsThePlayerSeesIt) {
    // The index runs nine to a box: row 4, column 3 lies in box 4 at place 3 inside it, so 4 * 9 +
    // 3 = 39.
    const int table[9][9] = {
        {0, 1, 2, 9, 10, 11, 18, 19, 20},     {3, 4, 5, 12, 13, 14, 21, 22, 23},
        {6, 7, 8, 15, 16, 17, 24, 25, 26},    {27, 28, 29, 36, 37, 38, 45, 46, 47},
        {30, 31, 32, 39, 40, 41, 48, 49, 50}, {33, 34, 35, 42, 43, 44, 51, 52, 53},
        {54, 55, 56, 63, 64, 65, 72, 73, 74}, {57, 58, 59, 66, 67, 68, 75, 76, 77},
        {60, 61, 62, 69, 70, 71, 78, 79, 80},
    };
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const int p = table[r][c];
            EXPECT_EQ(position(r, c), p);
            EXPECT_EQ(rowOf(p), r);
            EXPECT_EQ(columnOf(p), c);
            EXPECT_EQ(boxOf(p), 3 * (r / 3) + c / 3);
        }
    }
}

TEST(Positions, EveryCellHasTwentyPeersAndThreeUnits) {
    for (int n = 0; n < kCells; ++n) {
        std::set<int> peers;
        for (const uint8_t u : kUnits.of[n]) {
            EXPECT_TRUE(kUnits.sets[u].has(n));
            for (const uint8_t m : kUnits.cells[u]) {
                if (m != n) peers.insert(m);
            }
        }
        // Eight in the row, eight in the column and the four of the box that neither holds; the
        // set drops the repeats.
        EXPECT_EQ(peers.size(), 20u);
        for (int m = 0; m < kCells; ++m) EXPECT_EQ(kUnits.peers[n].has(m), peers.count(m) == 1);
    }
}

}  // namespace
}  // namespace pairs::sudoku
