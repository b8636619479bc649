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

// Whether the blends below use the machine's wider vectors where it has them (the default);
// off, the 16-byte ones every x86-64 has. The same pixels either way.
void useWideVectors(bool on);
// Whether they are used: the machine has them and useWideVectors() left them on.
bool wideVectors();

// A rectangle of one colour `rgba` (0xRRGGBBAA) blended over `rect` of `target`, with the
// arithmetic of SDL's software renderer: the colour is first scaled by its alpha, then each
// channel becomes `channel · (255 − a) / 255 + scaled`, each division rounded down. The same
// pixels as SDL's fill, several times faster. `rect` must lie inside `target`.
void blendFill(const PixelView& target, const PixelRect& rect, uint32_t rgba,
               const PixelLayout& layout);

// What a copy's source is multiplied by: a colour (0xRRGGBB) and an alpha, as a texture's
// colour and alpha mods.
struct CopyMod {
    uint32_t rgb = 0xffffff;
    uint32_t alpha = 255;
    bool none() const { return rgb == 0xffffff && alpha == 255; }
};

// Whether copies() can draw over `layout`: colour channels where ARGB8888 keeps them.
bool copiesOnto(const PixelLayout& layout);

// `source` (ARGB8888) blended at (x, y) of `target`, with the arithmetic of SDL's software
// renderer, which has two. With no mod, each channel becomes s · a / 256 + d · (255 − a) / 256
// (the fourth byte: its own times 255 / 256 plus the same), a pixel of alpha 0 leaves the
// target's, one of alpha 255 replaces it. With a mod, the source is multiplied by it, its
// colours by its alpha, and then blended as a fill is (see blendFill()); each division by 255
// rounded down. `source` must lie inside `target` at (x, y), and `layout` be one copiesOnto().
void blendCopy(const PixelView& target, int x, int y, const PixelView& source, CopyMod mod,
               const PixelLayout& layout);

// `source` (ARGB8888) copied at (x, y) of `target`, as SDL copies it without blending: its
// fourth byte too where the target has alpha, else zero.
void copyOpaque(const PixelView& target, int x, int y, const PixelView& source,
                const PixelLayout& layout);

}  // namespace sdl
