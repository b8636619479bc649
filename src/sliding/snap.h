#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/engine/math.h"

namespace pairs::sliding {

// The index of the point nearest to `p`; a later point wins only when strictly nearer, so on a
// tie the earlier one does. None for no points.
std::optional<size_t> nearest(std::span<const engine::Vec2> points, engine::Vec2 p);

// The nearest point if it lies closer than `radius`, otherwise none.
std::optional<size_t> nearestWithin(std::span<const engine::Vec2> points, engine::Vec2 p,
                                    float radius);

}  // namespace pairs::sliding
