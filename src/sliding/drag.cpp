/*
 * Decides from the direction of the gap whether a lifted piece follows the pointer, and by how
 * much. A movement away from the gap, past the reach or not mainly along the line gives none
 * rather than a clamped offset.
 */
#include "sliding/drag.h"

#include <cmath>

namespace pairs::sliding {

std::optional<engine::Vec2> dragOffset(const DragRule& rule, engine::Vec2 start, engine::Vec2 p) {
    const engine::Vec2 d = p - start;
    if (rule.emptyStep == 1 || rule.emptyStep == -1) {
        if (std::abs(d.x) <= std::abs(d.y)) return std::nullopt;
        // With cells of 100 and a spacing of 10, the pointer is followed up to 110 from the press;
        // at 111 there is no offset.
        const float reach = rule.cellWidth + rule.spacing.x;
        const bool right = rule.emptyStep == 1 && d.x >= 0 && p.x <= start.x + reach;
        const bool left = rule.emptyStep == -1 && d.x <= 0 && p.x >= start.x - reach;
        if (right || left) return engine::Vec2{d.x, 0};
        return std::nullopt;
    }
    if (rule.emptyStep == rule.side || rule.emptyStep == -rule.side) {
        if (std::abs(d.y) <= std::abs(d.x)) return std::nullopt;
        const float reach = rule.cellWidth + rule.spacing.y;
        const bool below = rule.emptyStep == rule.side && d.y <= 0 && p.y >= start.y - reach;
        const bool above = rule.emptyStep == -rule.side && d.y >= 0 && p.y <= start.y + reach;
        if (below || above) return engine::Vec2{0, d.y};
    }
    return std::nullopt;
}

}  // namespace pairs::sliding
