#pragma once

#include <cmath>

namespace engine {

// The canvas never gets wider than 3:4: a landscape screen shows the portrait game in the
// middle, with the camera's colour at the sides, instead of stretching every screen.
inline constexpr float kWidestCanvas = 3.0f / 4.0f;

struct PixelArea {
    int x = 0, y = 0, w = 0, h = 0;  // from the output's top-left corner
};

// The part of a `width` x `height` output that the canvas is drawn in.
inline PixelArea playArea(int width, int height) {
    if (height <= 0 || width <= static_cast<float>(height) * kWidestCanvas)
        return {0, 0, width, height};
    int w = static_cast<int>(std::lround(height * kWidestCanvas));
    return {(width - w) / 2, 0, w, height};
}

}  // namespace engine
