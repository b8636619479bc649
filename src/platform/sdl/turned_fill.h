#pragma once

#include <array>
#include <cstdint>

#include "platform/sdl/pixel_blend.h"

namespace sdl {

// A point in pixels, y down, where (0, 0) is the top-left corner of the top-left pixel.
struct PixelPoint {
    float x = 0, y = 0;
};

// A convex four-sided shape of one colour `rgba` (0xRRGGBBAA), its corners given in order
// round it, blended over `target` as blendFill() blends: every pixel whose centre lies inside
// it, and inside `clip`, which must lie inside `target`. A turned piece of paper costs a few
// spans this way, where SDL's triangles cost a test per pixel of their bounding box.
void fillConvexQuad(const PixelView& target, const std::array<PixelPoint, 4>& corners,
                    const PixelRect& clip, uint32_t rgba, const PixelLayout& layout);

}  // namespace sdl
