#include "game/focus_moves.h"

#include <gtest/gtest.h>

namespace pairs {
namespace {

using engine::Rect;

// A 3 x 2 grid of 100-unit boxes, 20 apart, the top row first (y up), and a wide bar below.
const std::vector<Rect> kBoxes = {
    {0, 120, 100, 100},  {120, 120, 100, 100}, {240, 120, 100, 100},
    {0, 0, 100, 100},    {240, 0, 100, 100},  // the middle of the bottom row is gone
    {0, -200, 340, 100},
};

TEST(FocusMovesTest, ArrowsGoToTheNearestBoxInLineFirst) {
    struct Case {
        size_t from;
        engine::Vec2 direction;
        std::optional<size_t> to;
    };
    for (Case c : {Case{0, {1, 0}, 1},
                   {1, {1, 0}, 2},
                   {2, {1, 0}, std::nullopt},  // nothing further right: stay
                   {3, {1, 0}, 4},             // over the gap, in the same row
                   {1, {0, -1}, 5},            // the bar below is in line, the corners are not
                   {0, {0, -1}, 3},
                   {5, {0, 1}, 1},  // from the bar: straight above beats nearer aside
                   {4, {-1, 0}, 3},
                   {0, {0, 1}, std::nullopt}}) {
        EXPECT_EQ(nearestInDirection(kBoxes, kBoxes[c.from], c.direction), c.to)
            << "from " << c.from << " towards " << c.direction.x << "," << c.direction.y;
    }
}

TEST(FocusMovesTest, ReadingOrderGoesByRowsFromTheTopThenFromTheLeft) {
    // Shuffled, and a row whose boxes are not all the same height or level.
    const std::vector<Rect> boxes = {
        {300, 0, 100, 100}, {0, 200, 100, 100}, {0, 0, 100, 120},
        {150, 210, 80, 60}, {160, 10, 100, 60},
    };
    EXPECT_EQ(readingOrder(boxes), (std::vector<size_t>{1, 3, 2, 4, 0}));
    EXPECT_TRUE(readingOrder({}).empty());
}

TEST(FocusMovesTest, NearestToAPointByCentre) {
    EXPECT_EQ(nearestTo(kBoxes, {250, 60}), 4u);
    EXPECT_EQ(nearestTo({}, {0, 0}), std::nullopt);
}

}  // namespace
}  // namespace pairs
