#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/math.h"

namespace engine {

// The screens are laid out in a column never wider than 3:4: a landscape window shows the
// portrait game in its middle instead of stretching every screen, while the canvas, and what
// fills it (a backdrop, a dim layer), spans the whole window.
inline constexpr float kWidestCanvas = 3.0f / 4.0f;

struct PixelArea {
    int x = 0, y = 0, w = 0, h = 0;  // from the output's top-left corner
};

// The part of a `width` x `height` output that the column of screens is drawn in.
inline PixelArea playArea(int width, int height) {
    if (height <= 0 || width <= static_cast<float>(height) * kWidestCanvas)
        return {0, 0, width, height};
    int w = static_cast<int>(std::lround(height * kWidestCanvas));
    return {(width - w) / 2, 0, w, height};
}

// The canvas of a `width` x `height` output in units: the column is `columnUnits` wide.
inline Vec2 canvasUnits(int width, int height, float columnUnits) {
    const PixelArea column = playArea(width, height);
    const float w = static_cast<float>(std::max(1, column.w));
    return {static_cast<float>(width) * columnUnits / w,
            static_cast<float>(height) * columnUnits / w};
}

}  // namespace engine
