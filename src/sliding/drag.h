#pragma once

#include <optional>

#include "platform/engine/math.h"

namespace pairs::sliding {

// How a picked-up piece may follow the pointer: only along the line toward the empty slot and
// by at most one slot plus the spacing. Screen and board y both grow upward.
struct DragRule {
    int emptyStep = 0;  // 1 right, −1 left, side below, −side above
    int side = 0;
    float cellWidth = 0;
    engine::Vec2 spacing;
};

// The offset from the piece's position at the press for the pointer now at `p` (pressed at
// `start`), or none when this position is not followed and the piece stays where it was.
std::optional<engine::Vec2> dragOffset(const DragRule& rule, engine::Vec2 start, engine::Vec2 p);

}  // namespace pairs::sliding
