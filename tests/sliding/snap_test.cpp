#include "sliding/snap.h"

#include <gtest/gtest.h>

#include <vector>

namespace pairs::sliding {
namespace {

using engine::Vec2;

// A row of three slots 110 apart, as a side-3 board with 100-unit cells and 10 of spacing.
const std::vector<Vec2> kRow = {{50, 50}, {160, 50}, {270, 50}};

TEST(SlidingSnap, TheNearestSlotWinsAndATieGoesToTheEarlier) {
    EXPECT_EQ(nearest(kRow, {150, 60}), 1u);
    EXPECT_EQ(nearest(kRow, {104, 50}), 0u);
    EXPECT_EQ(nearest(kRow, {106, 50}), 1u);
    EXPECT_EQ(nearest(kRow, {105, 50}), 0u);  // halfway between 0 and 1
    EXPECT_EQ(nearest(kRow, {215, 50}), 1u);  // halfway between 1 and 2
    EXPECT_EQ(nearest(kRow, {215, 90}), 1u);  // still halfway, off the row
    EXPECT_EQ(nearest(kRow, {-500, 50}), 0u);
    EXPECT_EQ(nearest({}, {0, 0}), std::nullopt);
}

TEST(SlidingSnap, APressFarFromEverySlotPicksNone) {
    const float radius = 100 / 1.2f;
    EXPECT_EQ(nearestWithin(kRow, {160, 50 + 83}, radius), 1u);
    EXPECT_EQ(nearestWithin(kRow, {160, 50 + 84}, radius), std::nullopt);
    EXPECT_EQ(nearestWithin(kRow, {400, 50}, radius), std::nullopt);
}

}  // namespace
}  // namespace pairs::sliding
