/*
 * Turns a step's options into paints, outline bands and a shadow, with the mask and box arithmetic
 * they need. Bad values are not returned as errors: the Reader records the failure and a value
 * still comes back, so ok() has to be checked after reading.
 */
#include "step_reader.h"

#include <cmath>

Paint solid(Color c, float opacity) {
    Paint p;
    p.a = c;
    p.opacity = opacity;
    return p;
}

Paint readPaint(Reader& r, Color def, float x0, float y0, float x1, float y1, float opacity) {
    Paint p;
    p.a = r.color("fill", def);
    p.opacity = opacity;
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
    if (r.has("fill2")) {
        p.b = r.color("fill2", p.a);
        std::string g = r.str("grad", "v");
        p.kind = g == "h" ? Paint::Horizontal : g == "radial" ? Paint::Radial : Paint::Vertical;
        if (g != "v" && g != "h" && g != "radial") r.fail("grad: expected v, h or radial");
    }
    return p;
}

void blend(Image& canvas, const Mask& m, const Mask* clip, const Paint& p) {
    blendMask(canvas, m, clip, p);
}

Mask moved(Mask m, int dx, int dy) {
    m.x += dx;
    m.y += dy;
    return m;
}

void drawShadow(Reader& r, Image& canvas, const Mask& silhouette, const Mask* clip, float opacity) {
    float n[3];
    Color c;
    // Also returns when an earlier word of the step was bad, because a present option yields the
    // reader's overall ok state.
    if (!r.numbersThenColor("shadow", 3, n, c)) return;
    Mask m = moved(blurred(silhouette, n[2]), static_cast<int>(std::lround(n[0])),
                   static_cast<int>(std::lround(n[1])));
    blend(canvas, m, clip, solid(c, opacity));
}

void maxInto(Mask& dst, const Mask& src) {
    for (int j = 0; j < src.h; ++j) {
        // Each mask has its own origin, so positions shift by the difference: src.y 10, j 2 and
        // dst.y 4 give row 8.
        int y = src.y + j - dst.y;
        if (y < 0 || y >= dst.h) continue;
        for (int i = 0; i < src.w; ++i) {
            int x = src.x + i - dst.x;
            if (x < 0 || x >= dst.w) continue;
            dst.at(x, y) = std::max(dst.at(x, y), src.at(i, j));
        }
    }
}

Box unite(Box a, Box b) {
    // An empty box must not take part, or its corners would stretch the result.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Outlines readOutlines(Reader& r) {
    Outlines o;
    r.numbersThenColor("outline", 1, &o.w1, o.c1);
    r.numbersThenColor("outline2", 1, &o.w2, o.c2);
    return o;
}
