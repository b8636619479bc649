/*
 * Supplies the renderer's default measuring, a canvas-aligned box around a draw's transformed
 * corners, and a default area start that begins a whole frame.
 */
#include "platform/engine/renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect canvasBox(const Affine& m, const Rect& local, const OutlineLook* outline) {
    Rect r = local;
    if (outline) {
        // The offset's sign is dropped and both sides grow: (3, -2) turns 100 x 50 into 106 x 54.
        // Growing before the transform lets the margin scale and turn with the element.
        const float dx = std::fabs(outline->effectDistance.x);
        const float dy = std::fabs(outline->effectDistance.y);
        r = {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
    }
    const Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.width, r.y}),
                             m.apply({r.x, r.y + r.height}),
                             m.apply({r.x + r.width, r.y + r.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Renderer::extent(const ImageDraw& d) {
    return canvasBox(d.transform, d.rect, d.outline);
}

Rect Renderer::extent(const TextDraw& d) {
    return canvasBox(d.transform, d.rect, d.outline);
}

// The area is ignored here; confining draws to it takes an override.
void Renderer::beginArea(Color background, Vec2 canvas, const Rect&) {
    begin(background, canvas);
}

}  // namespace engine
