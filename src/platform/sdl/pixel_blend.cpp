#include "platform/sdl/pixel_blend.h"

#include <cstring>

namespace sdl {
namespace {

// x / 255 rounded down, for any product of two bytes, without a division: (x + 1 + x / 256)
// / 256.
constexpr uint32_t over255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Four pixels' bytes; the same seen as 16-bit words, the bytes in even places and in odd ones
// each widened in place (for ARGB8888: blue and red, green and alpha), where a byte times a
// byte fits; and as four 32-bit pixels. Vectors of 16 bytes, which every x86-64 has and
// compilers turn into plain vector instructions.
typedef uint8_t Bytes __attribute__((vector_size(16)));
typedef uint16_t Words8 __attribute__((vector_size(16)));
typedef uint32_t Pixels4 __attribute__((vector_size(16)));

struct Split {
    Words8 even, odd;
    explicit Split(Bytes b)
        : even(reinterpret_cast<Words8>(b) & 0xff), odd(reinterpret_cast<Words8>(b) >> 8) {}
};

Bytes joined(Words8 even, Words8 odd) {
    return reinterpret_cast<Bytes>(even | odd << 8);
}

Words8 divideBy255(Words8 x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Each pixel's alpha in both its words, from its odd words.
Words8 spreadAlphas(Words8 odd) {
    const Pixels4 a = reinterpret_cast<Pixels4>(odd) >> 16;
    return reinterpret_cast<Words8>(a | a << 16);
}

// `alphas` with each pixel's alpha word (the odd words' second) made 255.
Words8 alphaKept(Words8 alphas) {
    return reinterpret_cast<Words8>(reinterpret_cast<Pixels4>(alphas) | 0x00ff0000u);
}

// How a copy with no mod blends four pixels `s` over `d`; four of alpha 0 leave `d`, four
// of alpha 255 replace it.
struct Unmodded {
    Bytes operator()(Bytes s, Bytes d) const {
        const Split src(s), dst(d);
        const Words8 a = spreadAlphas(src.odd), keep = 255 - a;
        const Bytes blended = joined(((src.even * a) >> 8) + ((dst.even * keep) >> 8),
                                     ((src.odd * alphaKept(a)) >> 8) + ((dst.odd * keep) >> 8));
        const Pixels4 alpha = reinterpret_cast<Pixels4>(s) >> 24;
        const Bytes none = reinterpret_cast<Bytes>(alpha == 0);
        const Bytes whole = reinterpret_cast<Bytes>(alpha == 255);
        return (blended & ~(none | whole)) | (d & none) | (s & whole);
    }
    void clear(uint32_t*) const {}
    Bytes opaque(Bytes s, Bytes) const { return s; }
};

// The same with a mod, `even` and `odd` for the words of each, `kept` masks the fourth byte.
struct Modded {
    Words8 even, odd;
    Bytes kept;
    Bytes operator()(Bytes s, Bytes d) const {
        Split src(s);
        const Split dst(d);
        src.even = divideBy255(src.even * even);
        src.odd = divideBy255(src.odd * odd);
        const Words8 a = spreadAlphas(src.odd), keep = 255 - a;
        // The colours times the alpha; the alpha itself times 255, which leaves it.
        return joined(divideBy255(src.even * a) + divideBy255(dst.even * keep),
                      divideBy255(src.odd * alphaKept(a)) + divideBy255(dst.odd * keep)) &
               kept;
    }
    bool alpha;
    // Where the source is clear the target keeps its colours; without alpha, SDL writes its
    // fourth byte as zero still.
    void clear(uint32_t* d) const {
        if (!alpha && (d[0] | d[1] | d[2] | d[3]) >> 24)
            for (int i = 0; i < 4; ++i) d[i] &= 0xffffff;
    }
    Bytes opaque(Bytes s, Bytes d) const { return (*this)(s, d); }
};

// `blend` over each row of `source` at (x, y) of `target`, four pixels at a time, the last
// few of a row on a copy; four pixels all clear or all opaque are told apart.
template <class Blend>
void eachFour(const PixelView& target, int x, int y, const PixelView& source, const Blend& blend) {
    const int width = source.width;
    auto four = [&](const uint32_t* s, uint32_t* d) {
        const uint32_t any = s[0] | s[1] | s[2] | s[3], all = s[0] & s[1] & s[2] & s[3];
        if (any >> 24 == 0) return blend.clear(d);
        Bytes from, to;
        std::memcpy(&from, s, sizeof from);
        std::memcpy(&to, d, sizeof to);
        const Bytes out = all >> 24 == 255 ? blend.opaque(from, to) : blend(from, to);
        std::memcpy(d, &out, sizeof out);
    };
    for (int row = 0; row < source.height; ++row) {
        const uint32_t* s = source.pixels + static_cast<size_t>(row) * source.pitch;
        uint32_t* d = target.pixels + static_cast<size_t>(y + row) * target.pitch + x;
        int i = 0;
        for (; i + 4 <= width; i += 4) four(s + i, d + i);
        if (i == width) continue;
        uint32_t from[4] = {}, to[4] = {};
        const size_t rest = static_cast<size_t>(width - i) * 4;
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
    // Four pixels at a time, their even bytes and their odd ones apart.
    Words8 addsEven, addsOdd;
    for (int i = 0; i < 8; ++i) {
        addsEven[i] = static_cast<uint16_t>((add >> (i % 2 * 16)) & 0xff);
        addsOdd[i] = static_cast<uint16_t>((add >> (i % 2 * 16 + 8)) & 0xff);
    }
    const Pixels4 masks = {kept, kept, kept, kept};
    const auto keep16 = static_cast<uint16_t>(keep);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        uint32_t* p = target.pixels + static_cast<size_t>(y) * target.pitch + rect.x;
        int x = 0;
        for (; x + 4 <= rect.width; x += 4) {
            Bytes bytes;
            std::memcpy(&bytes, p + x, sizeof bytes);
            const Split d(bytes);
            bytes = joined(divideBy255(d.even * keep16) + addsEven,
                           divideBy255(d.odd * keep16) + addsOdd) &
                    reinterpret_cast<Bytes>(masks);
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
    if (mod.none()) return eachFour(target, x, y, source, Unmodded{});
    Modded modded{};
    for (int i = 0; i < 8; i += 2) {
        modded.even[i] = static_cast<uint16_t>(mod.rgb & 0xff);
        modded.even[i + 1] = static_cast<uint16_t>(mod.rgb >> 16);
        modded.odd[i] = static_cast<uint16_t>((mod.rgb >> 8) & 0xff);
        modded.odd[i + 1] = static_cast<uint16_t>(mod.alpha);
    }
    for (int i = 0; i < 16; ++i) modded.kept[i] = i % 4 == 3 && !layout.alpha ? 0 : 0xff;
    modded.alpha = layout.alpha;
    eachFour(target, x, y, source, modded);
}

void copyOpaque(const PixelView& target, int x, int y, const PixelView& source,
                const PixelLayout& layout) {
    const size_t bytes = static_cast<size_t>(source.width) * 4;
    Bytes colours;
    for (int i = 0; i < 16; ++i) colours[i] = i % 4 == 3 ? 0 : 0xff;
    for (int row = 0; row < source.height; ++row) {
        const uint32_t* s = source.pixels + static_cast<size_t>(row) * source.pitch;
        uint32_t* d = target.pixels + static_cast<size_t>(y + row) * target.pitch + x;
        if (layout.alpha) {
            std::memcpy(d, s, bytes);
            continue;
        }
        // Four at a time: the compiler leaves this loop as it is otherwise, s and d may overlap.
        int i = 0;
        for (; i + 4 <= source.width; i += 4) {
            Bytes four;
            std::memcpy(&four, s + i, sizeof four);
            four &= colours;
            std::memcpy(d + i, &four, sizeof four);
        }
        for (; i < source.width; ++i) d[i] = s[i] & 0xffffff;
    }
}

}  // namespace sdl
