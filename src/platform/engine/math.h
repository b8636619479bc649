/*
 * Small value types for positions, colours, rectangles and 2D maps, with their arithmetic. They
 * are plain aggregates passed mostly by value, and their equality is an exact comparison of the
 * floats, with no tolerance.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

inline float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
// t is not clamped: 0 gives a, 1 gives b, and values outside that range go beyond the two points.
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

// Red, green, blue, alpha, each 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    friend bool operator==(Color x, Color y) = default;
    // Multiplies channel by channel, alpha included, so opaque white leaves the other colour
    // unchanged.
    friend Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
};

// Axis-aligned rectangle; y grows upward.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The edges count as inside, so a point on the shared edge of two rectangles is in both.
    bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as suits directions and extents rather than points.
    Vec2 applyLinear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // Zero means that the map flattens the plane and has no inverse; a negative value means that
    // it mirrors.
    float determinant() const { return a * d - b * c; }
    // m * n applies n first, then m: with m moving by 10 in x and n scaling by 2, (1, 0) becomes
    // (12, 0).
    friend Affine operator*(const Affine& m, const Affine& n) {
        return {m.a * n.a + m.c * n.b,          m.b * n.a + m.d * n.b,
                m.a * n.c + m.c * n.d,          m.b * n.c + m.d * n.d,
                m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    // Undefined for a flat map; callers check determinant() first.
    Affine inverse() const {
        float det = determinant();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone after the linear part is inverted: for scale 2 and tx 10, ia
        // is 0.5 and the new tx is -5, so 12 goes back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine
