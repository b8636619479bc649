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

// The same in place, and each pixel's alpha (its fourth word) in all four of its words: they
// change vectors given by reference, as vectors this wide are not returned from functions.
void divideBy255(Words& x) {
    x = (x + 1 + (x >> 8)) >> 8;
}

void spreadAlphas(const Words& w, Words& out) {
    out = __builtin_shufflevector(w, w, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
}

// The four pixels at `at`: how a copy with no mod blends source `s` over target `d`.
struct Unmodded {
    Words fourth;  // 0 in the colours' words, 255 in the fourth's
    void operator()(const uint32_t* s, uint32_t* d) const {
        Bytes src, dst;
        std::memcpy(&src, s, sizeof src);
        std::memcpy(&dst, d, sizeof dst);
        const Words sw = __builtin_convertvector(src, Words);
        Words a;
        spreadAlphas(sw, a);
        const Words blended =
            ((sw * (a | fourth)) >> 8) + ((__builtin_convertvector(dst, Words) * (255 - a)) >> 8);
        Bytes out = __builtin_convertvector(blended, Bytes);
        const Bytes a8 = __builtin_convertvector(a, Bytes);
        const Bytes none = a8 == 0, whole = a8 == 255;
        out = (out & ~(none | whole)) | (dst & none) | (src & whole);
        std::memcpy(d, &out, sizeof out);
    }
};

// The same with a mod: `mods` holds it for each word, `fourthKept` masks the fourth byte.
struct Modded {
    Words mods, fourth;
    Bytes fourthKept;
    void operator()(const uint32_t* s, uint32_t* d) const {
        Bytes src, dst;
        std::memcpy(&src, s, sizeof src);
        std::memcpy(&dst, d, sizeof dst);
        Words sw = __builtin_convertvector(src, Words) * mods, a;
        divideBy255(sw);
        spreadAlphas(sw, a);
        // The colours times the alpha; the alpha itself times 255, which leaves it.
        sw *= a | fourth;
        divideBy255(sw);
        Words kept = __builtin_convertvector(dst, Words) * (255 - a);
        divideBy255(kept);
        const Words blended = sw + kept;
        const Bytes out = __builtin_convertvector(blended, Bytes) & fourthKept;
        std::memcpy(d, &out, sizeof out);
    }
};

// `four` over each row of `source` at (x, y) of `target`, four pixels at a time; the last
// few of a row are done on a copy. Four pixels of alpha 0 are left to `clear`.
template <class Four, class Clear>
void eachFour(const PixelView& target, int x, int y, const PixelView& source, const Four& four,
              const Clear& clear) {
    for (int row = 0; row < source.height; ++row) {
        const uint32_t* s = source.pixels + static_cast<size_t>(row) * source.pitch;
        uint32_t* d = target.pixels + static_cast<size_t>(y + row) * target.pitch + x;
        int i = 0;
        for (; i + 4 <= source.width; i += 4) {
            if (((s[i] | s[i + 1] | s[i + 2] | s[i + 3]) >> 24) == 0)
                clear(d + i);
            else
                four(s + i, d + i);
        }
        if (i == source.width) continue;
        uint32_t from[4] = {}, to[4] = {};
        const size_t rest = static_cast<size_t>(source.width - i) * 4;
        std::memcpy(from, s + i, rest);
        std::memcpy(to, d + i, rest);
        four(from, to);
        std::memcpy(d + i, to, rest);
    }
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

bool copiesOnto(const PixelLayout& layout) {
    return layout.redShift == 16 && layout.greenShift == 8 && layout.blueShift == 0;
}

void blendCopy(const PixelView& target, int x, int y, const PixelView& source, CopyMod mod,
               const PixelLayout& layout) {
    Words fourth{};
    for (int i = 3; i < 16; i += 4) fourth[i] = 255;
    if (mod.none()) {
        eachFour(target, x, y, source, Unmodded{fourth}, [](uint32_t*) {});
        return;
    }
    Modded modded{{}, fourth, {}};
    for (int i = 0; i < 16; ++i) {
        modded.mods[i] =
            static_cast<uint16_t>(i % 4 == 3 ? mod.alpha : (mod.rgb >> (8 * (i % 4))) & 0xff);
        modded.fourthKept[i] = i % 4 == 3 && !layout.alpha ? 0 : 0xff;
    }
    // Where the source is clear the target keeps its colours; without alpha, SDL writes its
    // fourth byte as zero still.
    auto clear = [&](uint32_t* d) {
        if (layout.alpha) return;
        for (int i = 0; i < 4; ++i) d[i] &= 0xffffff;
    };
    eachFour(target, x, y, source, modded, clear);
}

void copyOpaque(const PixelView& target, int x, int y, const PixelView& source,
                const PixelLayout& layout) {
    const size_t bytes = static_cast<size_t>(source.width) * 4;
    for (int row = 0; row < source.height; ++row) {
        const uint32_t* s = source.pixels + static_cast<size_t>(row) * source.pitch;
        uint32_t* d = target.pixels + static_cast<size_t>(y + row) * target.pitch + x;
        if (layout.alpha) {
            std::memcpy(d, s, bytes);
            continue;
        }
        for (int i = 0; i < source.width; ++i) d[i] = s[i] & 0xffffff;
    }
}

}  // namespace sdl
