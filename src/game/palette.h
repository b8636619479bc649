#pragma once

#include <cstdint>

#include "platform/engine/math.h"

// The colours the screens share, in one place: a screen that spells one again drifts from the
// rest the day the palette changes.
namespace pairs::ui {

using engine::Color;

inline constexpr Color kSky = Color::rgba8(136, 212, 237);
inline constexpr Color kInk = Color::rgba8(58, 36, 104);
inline constexpr Color kCard = Color::rgba8(255, 255, 255, 235);
inline constexpr Color kPurple = Color::rgba8(126, 87, 194);
inline constexpr Color kGreen = Color::rgba8(67, 176, 71);
inline constexpr Color kOrange = Color::rgba8(255, 152, 28);

// `color` with its opacity set to `alpha` of 255.
constexpr Color withAlpha(Color color, uint8_t alpha) {
    color.a = alpha / 255.0f;
    return color;
}

}  // namespace pairs::ui
