#pragma once

#include <cstdint>

#include "platform/sdl/pixel_resample.h"

namespace sdl {

// How 32-bit frame pixels hold their channels: the shift of each 8-bit colour channel, and
// whether the fourth byte is alpha (kept as a blend keeps it) or unused (left zero).
struct PixelLayout {
    int redShift = 16, greenShift = 8, blueShift = 0;
    bool alpha = false;
};

// A rectangle of one colour `rgba` (0xRRGGBBAA) blended over `rect` of `target`, with the
// arithmetic of SDL's software renderer: the colour is first scaled by its alpha, then each
// channel becomes `channel · (255 − a) / 255 + scaled`, each division rounded down. The same
// pixels as SDL's fill, several times faster. `rect` must lie inside `target`.
void blendFill(const PixelView& target, const PixelRect& rect, uint32_t rgba,
               const PixelLayout& layout);

}  // namespace sdl
