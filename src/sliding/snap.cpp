#include "sliding/snap.h"

namespace pairs::sliding {

std::optional<size_t> nearest(std::span<const engine::Vec2> points, engine::Vec2 p) {
    std::optional<size_t> best;
    float bestDistance = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const float d = engine::distance(points[i], p);
        if (!best || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<size_t> nearestWithin(std::span<const engine::Vec2> points, engine::Vec2 p,
                                    float radius) {
    const std::optional<size_t> best = nearest(points, p);
    if (best && engine::distance(points[*best], p) < radius) return best;
    return std::nullopt;
}

}  // namespace pairs::sliding
