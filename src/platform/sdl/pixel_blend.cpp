#include "platform/sdl/pixel_blend.h"

#include <cstring>

namespace sdl {
namespace {

// x / 255 rounded down, for any product of two bytes, without a division: (x + 1 + x / 256)
// / 256.
constexpr uint32_t over255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Vectors of N bytes (N / 4 pixels), which compilers turn into plain vector instructions:
// the pixels' bytes; the same seen as 16-bit words, the bytes in even places and in odd ones
// each widened in place (for ARGB8888: blue and red, green and alpha), where a byte times a
// byte fits; and as 32-bit pixels. 16 bytes every x86-64 has; 32 where it has AVX2.
template <int N>
struct Vectors;

template <>
struct Vectors<16> {
    typedef uint8_t Bytes __attribute__((vector_size(16)));
    typedef uint16_t Words __attribute__((vector_size(16)));
    typedef uint32_t Pixels __attribute__((vector_size(16)));
};

template <>
struct Vectors<32> {
    typedef uint8_t Bytes __attribute__((vector_size(32)));
    typedef uint16_t Words __attribute__((vector_size(32)));
    typedef uint32_t Pixels __attribute__((vector_size(32)));
};

template <int N>
struct Lanes : Vectors<N> {
    using typename Vectors<N>::Bytes;
    using typename Vectors<N>::Words;
    using typename Vectors<N>::Pixels;
    static constexpr int kPixels = N / 4;

    struct Split {
        Words even, odd;
        [[gnu::always_inline]] explicit Split(Bytes b)
            : even(reinterpret_cast<Words>(b) & 0xff), odd(reinterpret_cast<Words>(b) >> 8) {}
    };

    [[gnu::always_inline]] static Bytes joined(Words even, Words odd) {
        return reinterpret_cast<Bytes>(even | odd << 8);
    }
    [[gnu::always_inline]] static Words divideBy255(Words x) { return (x + 1 + (x >> 8)) >> 8; }
    // Each pixel's alpha in both its words, from its odd words.
    [[gnu::always_inline]] static Words spreadAlphas(Words odd) {
        const Pixels a = reinterpret_cast<Pixels>(odd) >> 16;
        return reinterpret_cast<Words>(a | a << 16);
    }
    // `alphas` with each pixel's alpha word (the odd words' second) made 255.
    [[gnu::always_inline]] static Words alphaKept(Words alphas) {
        return reinterpret_cast<Words>(reinterpret_cast<Pixels>(alphas) | 0x00ff0000u);
    }
    [[gnu::always_inline]] static Bytes load(const uint32_t* p) {
        Bytes b;
        std::memcpy(&b, p, sizeof b);
        return b;
    }
    [[gnu::always_inline]] static void store(uint32_t* p, Bytes b) { std::memcpy(p, &b, sizeof b); }
    // The bytes of `pixel` in every pixel.
    [[gnu::always_inline]] static Bytes every(uint32_t pixel) {
        return reinterpret_cast<Bytes>(Pixels{} + pixel);
    }
};

// How a copy with no mod blends pixels `s` over `d`; those of alpha 0 leave `d`, those of
// alpha 255 replace it.
template <int N>
struct Unmodded {
    using L = Lanes<N>;
    [[gnu::always_inline]] typename L::Bytes operator()(typename L::Bytes s,
                                                        typename L::Bytes d) const {
        using Bytes = typename L::Bytes;
        const typename L::Split src(s), dst(d);
        const typename L::Words a = L::spreadAlphas(src.odd), keep = 255 - a;
        const Bytes blended =
            L::joined(((src.even * a) >> 8) + ((dst.even * keep) >> 8),
                      ((src.odd * L::alphaKept(a)) >> 8) + ((dst.odd * keep) >> 8));
        const typename L::Pixels alpha = reinterpret_cast<typename L::Pixels>(s) >> 24;
        const Bytes none = reinterpret_cast<Bytes>(alpha == 0);
        const Bytes whole = reinterpret_cast<Bytes>(alpha == 255);
        return (blended & ~(none | whole)) | (d & none) | (s & whole);
    }
    [[gnu::always_inline]] void clear(uint32_t*) const {}
    [[gnu::always_inline]] typename L::Bytes opaque(typename L::Bytes s, typename L::Bytes) const {
        return s;
    }
};

// The same with a mod, `even` and `odd` for the words of each; `kept` masks the fourth byte,
// which the target has when `alpha`.
template <int N>
struct Modded {
    using L = Lanes<N>;
    typename L::Words even, odd;
    typename L::Bytes kept;
    bool alpha;
    [[gnu::always_inline]] Modded(CopyMod mod, bool alpha) : alpha(alpha) {
        for (int i = 0; i < N / 2; i += 2) {
            even[i] = static_cast<uint16_t>(mod.rgb & 0xff);
            even[i + 1] = static_cast<uint16_t>(mod.rgb >> 16);
            odd[i] = static_cast<uint16_t>((mod.rgb >> 8) & 0xff);
            odd[i + 1] = static_cast<uint16_t>(mod.alpha);
        }
        kept = L::every(alpha ? 0xffffffffu : 0xffffffu);
    }
    [[gnu::always_inline]] typename L::Bytes operator()(typename L::Bytes s,
                                                        typename L::Bytes d) const {
        typename L::Split src(s);
        const typename L::Split dst(d);
        src.even = L::divideBy255(src.even * even);
        src.odd = L::divideBy255(src.odd * odd);
        const typename L::Words a = L::spreadAlphas(src.odd), keep = 255 - a;
        // The colours times the alpha; the alpha itself times 255, which leaves it.
        return L::joined(
                   L::divideBy255(src.even * a) + L::divideBy255(dst.even * keep),
                   L::divideBy255(src.odd * L::alphaKept(a)) + L::divideBy255(dst.odd * keep)) &
               kept;
    }
    // Where the source is clear the target keeps its colours; without alpha, SDL writes its
    // fourth byte as zero still.
    [[gnu::always_inline]] void clear(uint32_t* d) const {
        if (alpha) return;
        uint32_t fourth = 0;
        for (int i = 0; i < L::kPixels; ++i) fourth |= d[i];
        if (fourth >> 24)
            for (int i = 0; i < L::kPixels; ++i) d[i] &= 0xffffff;
    }
    [[gnu::always_inline]] typename L::Bytes opaque(typename L::Bytes s,
                                                    typename L::Bytes d) const {
        return (*this)(s, d);
    }
};

// `blend` over the pixels at `s` and `d`, a vector of them; one all clear or all opaque is told
// apart.
template <int N, class Blend>
[[gnu::always_inline]] inline void blendGroup(const Blend& blend, const uint32_t* s, uint32_t* d) {
    using L = Lanes<N>;
    uint32_t any = 0, all = 0xffffffffu;
    for (int i = 0; i < L::kPixels; ++i) {
        any |= s[i];
        all &= s[i];
    }
    if (any >> 24 == 0) return blend.clear(d);
    const typename L::Bytes from = L::load(s), to = L::load(d);
    L::store(d, all >> 24 == 255 ? blend.opaque(from, to) : blend(from, to));
}

// `blend` over each row of `source` at (x, y) of `target`, the last few pixels of a row on a
// copy.
template <int N, class Blend>
[[gnu::always_inline]] inline void blendRows(const PixelView& target, int x, int y,
                                             const PixelView& source, const Blend& blend) {
    constexpr int n = Lanes<N>::kPixels;
    const int width = source.width;
    for (int row = 0; row < source.height; ++row) {
        const uint32_t* s = source.pixels + static_cast<size_t>(row) * source.pitch;
        uint32_t* d = target.pixels + static_cast<size_t>(y + row) * target.pitch + x;
        int i = 0;
        for (; i + n <= width; i += n) blendGroup<N>(blend, s + i, d + i);
        if (i == width) continue;
        uint32_t from[n] = {}, to[n] = {};
        const size_t rest = static_cast<size_t>(width - i) * 4;
        std::memcpy(from, s + i, rest);
        std::memcpy(to, d + i, rest);
        blendGroup<N>(blend, from, to);
        std::memcpy(d + i, to, rest);
    }
}

// The fill's loop (see blendFill()): `add` is the colour scaled, `keep` 255 − its alpha,
// `kept` the bytes a pixel keeps.
template <int N>
[[gnu::always_inline]] inline void fillRows(const PixelView& target, const PixelRect& rect,
                                            uint32_t add, uint32_t keep, uint32_t kept) {
    using L = Lanes<N>;
    auto blendOne = [&](uint32_t d) {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= (over255(((d >> shift) & 0xff) * keep) + ((add >> shift) & 0xff)) << shift;
        return out & kept;
    };
    const typename L::Split adds(L::every(add));
    const auto masks = L::every(kept);
    const auto keep16 = static_cast<uint16_t>(keep);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        uint32_t* p = target.pixels + static_cast<size_t>(y) * target.pitch + rect.x;
        int x = 0;
        for (; x + L::kPixels <= rect.width; x += L::kPixels) {
            const typename L::Split d(L::load(p + x));
            L::store(p + x, L::joined(L::divideBy255(d.even * keep16) + adds.even,
                                      L::divideBy255(d.odd * keep16) + adds.odd) &
                                masks);
        }
        for (; x < rect.width; ++x) p[x] = blendOne(p[x]);
    }
}

template <int N>
[[gnu::always_inline]] inline void blendCopyRows(const PixelView& target, int x, int y,
                                                 const PixelView& source, CopyMod mod,
                                                 const PixelLayout& layout) {
    if (mod.none())
        blendRows<N>(target, x, y, source, Unmodded<N>{});
    else
        blendRows<N>(target, x, y, source, Modded<N>(mod, layout.alpha));
}

bool wideOn = true;

#ifdef __x86_64__
// The same loops built for AVX2, taken where the machine has it.
__attribute__((target("avx2"))) void fillRowsWide(const PixelView& target, const PixelRect& rect,
                                                  uint32_t add, uint32_t keep, uint32_t kept) {
    fillRows<32>(target, rect, add, keep, kept);
}

__attribute__((target("avx2"))) void blendCopyRowsWide(const PixelView& target, int x, int y,
                                                       const PixelView& source, CopyMod mod,
                                                       const PixelLayout& layout) {
    blendCopyRows<32>(target, x, y, source, mod, layout);
}

#endif

}  // namespace

void useWideVectors(bool on) {
    wideOn = on;
}

bool wideVectors() {
#ifdef __x86_64__
    static const bool has = __builtin_cpu_supports("avx2");
    return wideOn && has;
#else
    return false;
#endif
}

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
#ifdef __x86_64__
    if (wideVectors()) return fillRowsWide(target, rect, add, keep, kept);
#endif
    fillRows<16>(target, rect, add, keep, kept);
}

bool copiesOnto(const PixelLayout& layout) {
    return layout.redShift == 16 && layout.greenShift == 8 && layout.blueShift == 0;
}

void blendCopy(const PixelView& target, int x, int y, const PixelView& source, CopyMod mod,
               const PixelLayout& layout) {
#ifdef __x86_64__
    if (wideVectors()) return blendCopyRowsWide(target, x, y, source, mod, layout);
#endif
    blendCopyRows<16>(target, x, y, source, mod, layout);
}

void copyOpaque(const PixelView& target, int x, int y, const PixelView& source,
                const PixelLayout& layout) {
    const size_t bytes = static_cast<size_t>(source.width) * 4;
    using L = Lanes<16>;
    const auto colours = L::every(0xffffff);
    for (int row = 0; row < source.height; ++row) {
        const uint32_t* s = source.pixels + static_cast<size_t>(row) * source.pitch;
        uint32_t* d = target.pixels + static_cast<size_t>(y + row) * target.pitch + x;
        if (layout.alpha) {
            std::memcpy(d, s, bytes);
            continue;
        }
        // Four at a time by hand: the compiler leaves the plain loop alone, s and d might overlap.
        int i = 0;
        for (; i + 4 <= source.width; i += 4) L::store(d + i, L::load(s + i) & colours);
        for (; i < source.width; ++i) d[i] = s[i] & 0xffffff;
    }
}

}  // namespace sdl
