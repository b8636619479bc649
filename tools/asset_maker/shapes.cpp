/*
 * Describes shapes as signed distance functions, negative inside and positive outside, each paired
 * with a bounding box. Builders create them, and the grow and rotate functions wrap an existing
 * distance in a new one. Finally coverage samples the distance at pixel centres to make an
 * antialiased mask. It visits only the padded bounding box, so bounds that are too small would cut
 * the shape off.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

float length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
Vec sub(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}

// Clamping t keeps the nearest point between the two ends. A segment of zero length uses t = 0 and
// so measures the distance to a.
float segmentDistance(Vec p, Vec a, Vec b) {
    Vec pa = sub(p, a), ba = sub(b, a);
    float len2 = dot(ba, ba);
    float t = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return length({pa.x - ba.x * t, pa.y - ba.y * t});
}

}  // namespace

Shape roundedRect(float x, float y, float w, float h, float radius) {
    // The radius is limited to half the shorter side; beyond that the inner box would get a
    // negative size.
    float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    Shape s;
    s.distance = [=](Vec p) {
        // Measures from the inner box and then subtracts the radius. For a 100x60 rectangle with
        // radius 10, the centre has qx = -40 and qy = -20, giving -20 - 10 = -30, the distance to
        // the nearest side.
        float qx = std::fabs(p.x - cx) - hx, qy = std::fabs(p.y - cy) - hy;
        float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
    s.x0 = x, s.y0 = y, s.x1 = x + w, s.y1 = y + h;
    return s;
}

// The distance is an estimate, zero on the outline and exact when both radii are equal, so
// outlines around a long ellipse are not perfectly even in width.
Shape ellipse(float cx, float cy, float rx, float ry) {
    Shape s;
    s.distance = [=](Vec p) {
        float px = p.x - cx, py = p.y - cy;
        float k0 = length({px / rx, py / ry});
        float k1 = length({px / (rx * rx), py / (ry * ry)});
        // Near the centre k1 approaches zero, so the depth there is given directly instead of
        // dividing.
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1) / k1;
    };
    s.x0 = cx - rx, s.y0 = cy - ry, s.x1 = cx + rx, s.y1 = cy + ry;
    return s;
}

Shape capsule(Vec a, Vec b, float width) {
    float r = width / 2;
    Shape s;
    s.distance = [=](Vec p) { return segmentDistance(p, a, b) - r; };
    s.x0 = std::min(a.x, b.x) - r, s.y0 = std::min(a.y, b.y) - r;
    s.x1 = std::max(a.x, b.x) + r, s.y1 = std::max(a.y, b.y) + r;
    return s;
}

// Angles are in degrees and, as y points down, grow clockwise on screen. The bounds cover the full
// circle however short the arc is.
Shape arc(Vec c, float radius, float a0, float a1, float width) {
    if (a1 < a0) std::swap(a0, a1);
    float r = width / 2;
    float start = a0 * kPi / 180, span = (a1 - a0) * kPi / 180;
    Vec e0{c.x + radius * std::cos(start), c.y + radius * std::sin(start)};
    Vec e1{c.x + radius * std::cos(start + span), c.y + radius * std::sin(start + span)};
    Shape s;
    s.distance = [=](Vec p) {
        float ang = std::atan2(p.y - c.y, p.x - c.x) - start;
        // Wraps the angle to one turn from the start: for an arc from 350 to 370, a point at 5
        // becomes 15 and lies within the span of 20. Points outside the span measure to the nearer
        // end, which rounds the ends.
        ang = std::fmod(ang, 2 * kPi);
        if (ang < 0) ang += 2 * kPi;
        if (ang <= span) return std::fabs(length(sub(p, c)) - radius) - r;
        return std::min(length(sub(p, e0)), length(sub(p, e1))) - r;
    };
    float out = radius + r;
    s.x0 = c.x - out, s.y0 = c.y - out, s.x1 = c.x + out, s.y1 = c.y + out;
    return s;
}

Shape polygon(std::vector<Vec> pts) {
    Shape s;
    if (pts.empty()) {
        // A large distance gives zero coverage, so an empty polygon draws nothing.
        s.distance = [](Vec) { return 1e9f; };
        return s;
    }
    s.x0 = s.x1 = pts[0].x;
    s.y0 = s.y1 = pts[0].y;
    for (Vec v : pts) {
        s.x0 = std::min(s.x0, v.x), s.x1 = std::max(s.x1, v.x);
        s.y0 = std::min(s.y0, v.y), s.y1 = std::max(s.y1, v.y);
    }
    s.distance = [pts](Vec p) {
        float best = 1e30f;
        bool inside = false;
        // j trails i and begins at the last point, which closes the outline without repeating the
        // first point.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Vec a = pts[i], b = pts[j];
            best = std::min(best, segmentDistance(p, a, b));
            // Flips once for each edge crossed to the right of p, so areas enclosed twice count as
            // outside. Requiring the ends to lie on different sides of p.y also rules out division
            // by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -best : best;
    };
    return s;
}

Shape star(Vec c, float outer, float inner, int points) {
    std::vector<Vec> pts;
    for (int k = 0; k < points * 2; ++k) {
        // Starts straight up and alternates outer and inner points: a star with 5 points has 10
        // corners, 36 degrees apart.
        float ang = -kPi / 2 + k * kPi / points;
        float r = k % 2 == 0 ? outer : inner;
        pts.push_back({c.x + r * std::cos(ang), c.y + r * std::sin(ang)});
    }
    return polygon(pts);
}

Shape rotatedShape(Shape s, Vec pivot, float degrees) {
    if (std::fabs(degrees) < 0.001f) return s;
    float rad = degrees * kPi / 180, co = std::cos(rad), si = std::sin(rad);
    auto inner = s.distance;
    Shape out;
    // Turns the sample point backwards and asks the original shape, which has the same effect as
    // turning the shape forwards.
    out.distance = [=](Vec p) {
        float dx = p.x - pivot.x, dy = p.y - pivot.y;
        return inner({pivot.x + co * dx + si * dy, pivot.y - si * dx + co * dy});
    };
    // The turned box stays inside the circle through the box's farthest corner.
    float rx = std::max(std::fabs(s.x0 - pivot.x), std::fabs(s.x1 - pivot.x));
    float ry = std::max(std::fabs(s.y0 - pivot.y), std::fabs(s.y1 - pivot.y));
    float reach = std::hypot(rx, ry);
    out.x0 = pivot.x - reach, out.y0 = pivot.y - reach;
    out.x1 = pivot.x + reach, out.y1 = pivot.y + reach;
    return out;
}

Shape grownShape(Shape s, float by) {
    auto inner = s.distance;
    // Lowering the distance moves the outline outwards: with by = 4, a point 3 outside now reads
    // -1. A negative amount shrinks the shape.
    s.distance = [=](Vec p) { return inner(p) - by; };
    s.x0 -= by, s.y0 -= by, s.x1 += by, s.y1 += by;
    return s;
}

Mask coverage(const Shape& s, float stroke) {
    // Leaves room for the outer half of the stroke and for the soft edge.
    float pad = stroke / 2 + 2;
    int x0 = static_cast<int>(std::floor(s.x0 - pad)),
        y0 = static_cast<int>(std::floor(s.y0 - pad));
    int x1 = static_cast<int>(std::ceil(s.x1 + pad)), y1 = static_cast<int>(std::ceil(s.y1 + pad));
    Mask m(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    for (int j = 0; j < m.h; ++j) {
        for (int i = 0; i < m.w; ++i) {
            float d = s.distance({x0 + i + 0.5f, y0 + j + 0.5f});
            // Turns the filled shape into a band centred on its outline.
            if (stroke > 0) d = std::fabs(d) - stroke / 2;
            // Fades over one pixel: full at distance -0.5, half on the outline and nothing from
            // 0.5 outwards.
            m.at(i, j) = std::clamp(0.5f - d, 0.0f, 1.0f);
        }
    }
    return m;
}
