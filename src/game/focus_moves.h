#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/engine/math.h"

// Where a keyboard highlight goes among controls, given their boxes in canvas units (y up).
namespace pairs {

// The box nearest to `from` in `direction` (a unit step along one axis): boxes in line with
// `from` across that axis come before boxes off to the side. None when nothing lies that way.
std::optional<size_t> nearestInDirection(const std::vector<engine::Rect>& boxes,
                                         const engine::Rect& from, engine::Vec2 direction);

// The boxes in reading order: rows from the top, each from the left. A box belongs to the row
// of the first box above it whose height takes in its centre.
std::vector<size_t> readingOrder(const std::vector<engine::Rect>& boxes);

// The box whose centre is nearest to `point`; none when there are no boxes.
std::optional<size_t> nearestTo(const std::vector<engine::Rect>& boxes, engine::Vec2 point);

}  // namespace pairs
