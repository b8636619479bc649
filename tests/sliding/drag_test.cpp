#include "sliding/drag.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pairs::sliding {
namespace {

using engine::Vec2;

struct DragCase {
    int emptyStep;
    Vec2 pointer;  // pressed at (0, 0)
    std::optional<Vec2> offset;
};

TEST(SlidingDrag, APieceFollowsOnlyTowardTheEmptySlotAndByOneSlotAtMost) {
    // Side 4, 100-unit cells, spacing (10, 20): a reach of 110 across and 120 up or down.
    const DragRule base{0, 4, 100, {10, 20}};
    const std::vector<DragCase> cases = {
        {1, {40, 5}, Vec2{40, 0}},
        {1, {110, 0}, Vec2{110, 0}},
        {1, {111, 0}, std::nullopt},  // past the slot: stays where the last frame put it
        {1, {-40, 0}, std::nullopt},  // away from the empty slot
        {1, {30, 30}, std::nullopt},  // not mostly sideways
        {1, {30, -31}, std::nullopt},
        {-1, {-70, 3}, Vec2{-70, 0}},
        {-1, {-110, 0}, Vec2{-110, 0}},
        {-1, {-111, 0}, std::nullopt},
        {-1, {20, 0}, std::nullopt},
        // Below is toward smaller y.
        {4, {3, -80}, Vec2{0, -80}},
        {4, {0, -120}, Vec2{0, -120}},
        {4, {0, -121}, std::nullopt},
        {4, {0, 50}, std::nullopt},
        {4, {60, -50}, std::nullopt},
        {-4, {0, 90}, Vec2{0, 90}},
        {-4, {0, 121}, std::nullopt},
        {-4, {0, -10}, std::nullopt},
        // Barely moved: no direction wins, nothing follows.
        {1, {0, 0}, std::nullopt},
    };
    for (const DragCase& c : cases) {
        DragRule rule = base;
        rule.emptyStep = c.emptyStep;
        const std::optional<Vec2> offset = dragOffset(rule, {0, 0}, c.pointer);
        ASSERT_EQ(offset.has_value(), c.offset.has_value())
            << "step " << c.emptyStep << " at " << c.pointer.x << "," << c.pointer.y;
        if (offset) {
            EXPECT_EQ(offset->x, c.offset->x);
            EXPECT_EQ(offset->y, c.offset->y);
        }
    }
}

TEST(SlidingDrag, TheLimitIsMeasuredFromThePressNotFromTheOrigin) {
    const DragRule rule{1, 3, 100, {10, 10}};
    EXPECT_EQ(dragOffset(rule, {500, 300}, {600, 310}), (Vec2{100, 0}));
    EXPECT_EQ(dragOffset(rule, {500, 300}, {611, 300}), std::nullopt);
}

}  // namespace
}  // namespace pairs::sliding
