#pragma once

#include <cstdint>

namespace sdl {

// 32-bit pixels, alpha in the top byte (SDL's ARGB8888), rows `pitch` pixels apart.
struct PixelView {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

struct SourceRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, y from the top
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Scales `from` (a part of `source`) into `to` (a part of `target`): shrinking averages every
// source pixel the target pixel covers, enlarging interpolates; colours are weighted by their
// alpha so that transparent pixels do not darken the edges.
void resample(const PixelView& source, SourceRect from, const PixelView& target, PixelRect to);

// Multiplies the colour of every pixel by (r, g, b), each 0 to 255; alpha stays.
void tintPixels(const PixelView& target, uint8_t r, uint8_t g, uint8_t b);

// Whether every pixel is fully opaque.
bool allOpaque(const PixelView& view);

}  // namespace sdl
