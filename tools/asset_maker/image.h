// Pixel grids placed on a canvas: coverage masks and premultiplied pictures, and the
// resampling, blurring and blending operations the painter builds on.
#pragma once

#include <algorithm>
#include <vector>

#include "color.h"

// A rectangle of values whose top-left corner sits at (x, y) on the canvas.
template <typename T>
struct Grid {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<T> v;

    Grid() = default;
    Grid(int x0, int y0, int width, int height)
        : x(x0), y(y0), w(width), h(height), v(static_cast<size_t>(width) * height) {}
    T& at(int i, int j) { return v[static_cast<size_t>(j) * w + i]; }
    const T& at(int i, int j) const { return v[static_cast<size_t>(j) * w + i]; }
    bool empty() const { return w <= 0 || h <= 0; }
};

using Mask = Grid<float>;   // coverage from 0 to 1
using Image = Grid<Pixel>;  // premultiplied colour

// Gaussian-like blur (three box passes) of standard deviation `sigma`; the grid grows to hold it.
Mask blurred(const Mask& m, float sigma);
Image blurred(const Image& m, float sigma);

// Coverage grown by `radius` pixels in every direction (round pen).
Mask dilated(const Mask& m, float radius);

// Resampled to `w` × `h` with a Catmull-Rom filter widened when shrinking; position kept.
Image resized(const Image& img, int w, int h);

// Turned by `degrees` (clockwise on screen) about its own centre, bilinear; the grid grows.
Image rotated(const Image& img, float degrees);
Mask rotated(const Mask& m, float degrees);

// The alpha channel of a picture, as a mask at the same place.
Mask alphaOf(const Image& img);

// Smallest box of `m` whose values exceed `threshold`, in canvas coordinates; empty if none.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};
Box inkBox(const Mask& m, float threshold = 0.02f);

// Source-over blend of `paint(x, y)` through coverage `m` (times `clip` at canvas pixels).
template <typename PaintFn>
void blendMask(Image& dst, const Mask& m, const Mask* clip, PaintFn paint);

// Source-over blend of `src` scaled by `opacity`, through `clip` if given.
void blendImage(Image& dst, const Image& src, float opacity, const Mask* clip);

template <typename PaintFn>
void blendMask(Image& dst, const Mask& m, const Mask* clip, PaintFn paint) {
    int i0 = std::max(m.x, dst.x), j0 = std::max(m.y, dst.y);
    int i1 = std::min(m.x + m.w, dst.x + dst.w), j1 = std::min(m.y + m.h, dst.y + dst.h);
    for (int j = j0; j < j1; ++j) {
        for (int i = i0; i < i1; ++i) {
            float cov = m.at(i - m.x, j - m.y);
            if (clip) cov *= clip->at(i - clip->x, j - clip->y);
            if (cov <= 0) continue;
            Pixel src = premultiply(paint(i + 0.5f, j + 0.5f)) * std::min(cov, 1.0f);
            Pixel& d = dst.at(i - dst.x, j - dst.y);
            d = src + d * (1 - src.a);
        }
    }
}
