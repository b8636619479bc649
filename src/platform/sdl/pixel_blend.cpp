#include "platform/sdl/pixel_blend.h"

#include <cstring>

namespace sdl {
namespace {

// Four pixels' bytes, and the same widened to 16 bits, where a byte times a byte fits.
typedef uint8_t Bytes __attribute__((vector_size(16)));
typedef uint16_t Words __attribute__((vector_size(32)));

// x / 255 rounded down, for any product of two bytes, without a division: (x + 1 + x / 256)
// / 256 (the vector loop below spells it out: vectors this wide are not passed to functions).
constexpr uint32_t over255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

}  // namespace

void blendFill(const PixelView& target, const PixelRect& rect, uint32_t rgba,
               const PixelLayout& layout) {
    const uint32_t a = rgba & 0xff, keep = 255 - a;
    const int fourth = 48 - layout.redShift - layout.greenShift - layout.blueShift;
    const uint32_t add = over255((rgba >> 24) * a) << layout.redShift |
                         over255(((rgba >> 16) & 0xff) * a) << layout.greenShift |
                         over255(((rgba >> 8) & 0xff) * a) << layout.blueShift |
                         (layout.alpha ? a << fourth : 0);
    // Without alpha the fourth byte is left zero, as SDL leaves it.
    const uint32_t kept = layout.alpha ? 0xffffffffu : ~(0xffu << fourth);
    auto blendOne = [&](uint32_t d) {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= (over255(((d >> shift) & 0xff) * keep) + ((add >> shift) & 0xff)) << shift;
        return out & kept;
    };
    Words adds, keeps;
    Bytes masks;
    for (int i = 0; i < 16; ++i) {
        adds[i] = static_cast<uint16_t>((add >> (8 * (i % 4))) & 0xff);
        keeps[i] = static_cast<uint16_t>(keep);
        masks[i] = static_cast<uint8_t>(kept >> (8 * (i % 4)));
    }
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        uint32_t* p = target.pixels + static_cast<size_t>(y) * target.pitch + rect.x;
        int x = 0;
        for (; x + 4 <= rect.width; x += 4) {
            Bytes bytes;
            std::memcpy(&bytes, p + x, sizeof bytes);
            Words w = __builtin_convertvector(bytes, Words);
            w *= keeps;
            w = ((w + 1 + (w >> 8)) >> 8) + adds;
            bytes = __builtin_convertvector(w, Bytes) & masks;
            std::memcpy(p + x, &bytes, sizeof bytes);
        }
        for (; x < rect.width; ++x) p[x] = blendOne(p[x]);
    }
}

}  // namespace sdl
