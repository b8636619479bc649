/*
 * Checks which rectangle of the picture a piece shows, given the picture's size, the side and the
 * piece's row and column. Rows count from the top, but the rectangle's y is measured from the
 * bottom, so row 0 has the largest y.
 */
#include "sliding/picture_cut.h"

#include <gtest/gtest.h>

#include <vector>

namespace pairs::sliding {
namespace {

struct CutCase {
    int width, height, side, row, column;
    engine::Rect source;
};

TEST(SlidingPictureCut, PiecesComeFromTheLowerLeftAndTheTopRowShowsTheTop) {
    // For 1001 × 998 on side 3, whole division gives pieces of 333 × 332. Row 0, column 2 then
    // starts at x = 2 * 333 = 666 and y = 2 * 332 = 664.
    const std::vector<CutCase> cases = {
        // 1000 × 1000 on side 3: 333-pixel pieces, the last pixel column and row unseen.
        {1000, 1000, 3, 0, 0, {0, 666, 333, 333}},
        {1000, 1000, 3, 0, 1, {333, 666, 333, 333}},
        {1000, 1000, 3, 0, 2, {666, 666, 333, 333}},
        {1000, 1000, 3, 1, 0, {0, 333, 333, 333}},
        {1000, 1000, 3, 1, 2, {666, 333, 333, 333}},
        {1000, 1000, 3, 2, 0, {0, 0, 333, 333}},
        {1000, 1000, 3, 2, 1, {333, 0, 333, 333}},
        {1000, 1000, 3, 2, 2, {666, 0, 333, 333}},
        {1000, 1000, 4, 0, 3, {750, 750, 250, 250}},
        {1000, 1000, 5, 4, 4, {800, 0, 200, 200}},
        // Not square: each axis divides on its own.
        {800, 600, 4, 0, 1, {200, 450, 200, 150}},
        {1001, 998, 3, 0, 2, {666, 664, 333, 332}},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(pieceSource(c.width, c.height, c.side, c.row, c.column), c.source)
            << c.width << "x" << c.height << " side " << c.side << " at " << c.row << ","
            << c.column;
    }
}

}  // namespace
}  // namespace pairs::sliding
