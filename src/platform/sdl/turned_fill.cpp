#include "platform/sdl/turned_fill.h"

#include <algorithm>
#include <cmath>

namespace sdl {

void fillConvexQuad(const PixelView& target, const std::array<PixelPoint, 4>& c,
                    const PixelRect& clip, uint32_t rgba, const PixelLayout& layout) {
    float top = c[0].y, bottom = c[0].y;
    for (const PixelPoint& p : c) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Rows whose centre lies in [top, bottom), as columns below are in [left, right): a shape
    // and its neighbour sharing an edge give each pixel to one of them.
    const int firstRow = std::max(clip.y, static_cast<int>(std::ceil(top - 0.5f)));
    const int endRow = std::min(clip.y + clip.height, static_cast<int>(std::ceil(bottom - 0.5f)));
    for (int y = firstRow; y < endRow; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        float left = INFINITY, right = -INFINITY;
        for (size_t i = 0; i < c.size(); ++i) {
            const PixelPoint& p = c[i];
            const PixelPoint& q = c[(i + 1) % c.size()];
            if ((centre < p.y) == (centre < q.y)) continue;  // the row misses this edge
            const float x = p.x + (q.x - p.x) * (centre - p.y) / (q.y - p.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        const int from = std::max(clip.x, static_cast<int>(std::ceil(left - 0.5f)));
        const int to = std::min(clip.x + clip.width, static_cast<int>(std::ceil(right - 0.5f)));
        if (to > from) blendFill(target, {from, y, to - from, 1}, rgba, layout);
    }
}

}  // namespace sdl
