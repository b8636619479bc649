/*
 * Copies a picture stretched over a frame so that the pixels come out as SDL's software renderer
 * would make them. StretchedCopies::copy() asks planStretch() which part of the source goes where,
 * has stretch() fill scratch_ unless the sizes already agree, then blends or copies the result
 * onto the frame. stretch() uses stretchLinear(), which blends two source rows down and then
 * neighbouring pixels across, once stretchesAsSdl() has found it equal to SDL's own function;
 * otherwise it calls that function. A false result leaves the frame untouched, for the caller to
 * draw another way.
 */
#include "platform/sdl/stretched_copy.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace sdl {
namespace {

// Longer sides are left to SDL, whose fixed point would overflow past 32767.
constexpr int kLongestSide = 32767;
// 16,777,216 pixels, which is 64 MiB of scratch_ at four bytes each. It limits only SDL's route
// through stretch(), since the other route stores just the shown part.
constexpr int64_t kLargestWhole = 16 << 20;

// Being on is not enough: stretch() also asks stretchesAsSdl() before using stretchLinear().
bool ownStretch = true;

// SDL_IntersectRect(): false, and `rect` emptied, where they do not meet.
bool intersect(PixelRect& rect, const PixelRect& with) {
    // Right and bottom edges are exclusive, so rectangles that merely touch do not meet.
    const int left = std::max(rect.x, with.x), top = std::max(rect.y, with.y);
    const int right = std::min(rect.x + rect.width, with.x + with.width);
    const int bottom = std::min(rect.y + rect.height, with.y + with.height);
    if (rect.width <= 0 || rect.height <= 0 || with.width <= 0 || with.height <= 0 ||
        right <= left || bottom <= top) {
        rect = {};
        return false;
    }
    rect = {left, top, right - left, bottom - top};
    return true;
}

// Where the pixels along one side of a stretch take their colour from: two neighbouring
// source pixels and the weight of the second, out of 128. SDL steps in 16.16 fixed point
// from the first pixel's centre, rounded as pixman rounds it; a pixel before the first
// source pixel's centre, or past the last's, takes that pixel alone.
class Taps {
public:
    struct Tap {
        int first, second, weight;
    };
    // For 7 source pixels over 19, step_ is 458752 / 19 = 24144 and start_ is 12072 - 32768 =
    // -20696. Pixel 0 lies before the first centre and takes source pixel 0 alone; pixel 1 is at
    // 3448, giving index 0 and weight 3448 >> 9 = 6. `to` must not be zero, and `from` must stay
    // within 32767 for the shifted value to fit an int.
    Taps(int from, int to)
        : from_(from),
          step_(static_cast<int>((static_cast<uint32_t>(from) << 16) / static_cast<uint32_t>(to))),
          start_((step_ + 1) / 2 - 0x8000) {}
    Tap at(int i) const {
        const int position = start_ + i * step_;
        if (position < 0) return {0, std::min(1, from_ - 1), 0};
        const int index = position >> 16;
        // Weight 128 gives the second pixel alone, while `first` stays one short of the end so
        // that a pair can still be read. A one-pixel side gives {0, 0, 128} here.
        if (index > from_ - 2) return {std::max(from_ - 2, 0), from_ - 1, 128};
        return {index, index + 1, (position >> 9) & 127};
    }

private:
    int from_, step_, start_;
};

// A pixel of a stretch's row: the first of the two source pixels it blends, and the second's
// weight out of 128.
struct Column {
    int first, weight;
};

#ifdef __x86_64__
// The row blended down, from byte `i` on.
void blendDownNarrow(const uint8_t* upper, const uint8_t* lower, int weight, int bytes,
                     int16_t* out, int i = 0) {
    // The two weights add up to 128, so a channel reaches at most 255 × 128 = 32640 and fits a
    // signed 16-bit value. The multiplications can therefore keep just their low halves.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<int16_t>(128 - weight));
    const __m128i take = _mm_set1_epi16(static_cast<int16_t>(weight));
    for (; i + 16 <= bytes; i += 16) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(u, zero), keep),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(l, zero), take));
        const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(u, zero), keep),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(l, zero), take));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), high);
    }
    // The bytes left over after the blocks of 16 use the same formula, so the result does not
    // depend on where the vector loop stops.
    for (; i < bytes; ++i)
        out[i] = static_cast<int16_t>(upper[i] * (128 - weight) + lower[i] * weight);
}

// One pixel of the row across: its two neighbours' channels paired, times their weights and
// summed, in 32 bits.
inline __m128i across(const int16_t* row, const Column& c) {
    // Loads eight 16-bit channels, the pixel at `first` and the one after it, so the row must hold
    // both. The byte shift brings the second pixel down beside the first, and unpacking pairs them
    // channel by channel.
    const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + c.first * 4));
    const __m128i paired = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));
    const __m128i weights = _mm_set1_epi32((c.weight << 16) | (128 - c.weight));
    // Both passes scale by 128, so the sum is 2^14 too large. Channels 200 and 100 arrive from the
    // downward pass as 25600 and 12800; with weight 32 that is 25600 × 96 + 12800 × 32 = 2867200,
    // and shifted by 14 it is 175.
    return _mm_srli_epi32(_mm_madd_epi16(paired, weights), 14);
}

// The row across, from pixel `i` on.
void blendAcrossNarrow(const int16_t* row, const Column* columns, int count, uint32_t* out,
                       int i = 0) {
    for (; i + 4 <= count; i += 4) {
        // Channels are at most 255 by now, so the saturating packs only narrow them and never
        // change a value.
        const __m128i a = _mm_packs_epi32(across(row, columns[i]), across(row, columns[i + 1]));
        const __m128i b = _mm_packs_epi32(across(row, columns[i + 2]), across(row, columns[i + 3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(a, b));
    }
    for (; i < count; ++i) {
        const __m128i a = _mm_packs_epi32(across(row, columns[i]), _mm_setzero_si128());
        out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(a, a)));
    }
}

// The same with AVX2, twice as wide, where the machine has it.
__attribute__((target("avx2"))) void blendDownWide(const uint8_t* upper, const uint8_t* lower,
                                                   int weight, int bytes, int16_t* out) {
    const __m256i keep = _mm256_set1_epi16(static_cast<int16_t>(128 - weight));
    const __m256i take = _mm256_set1_epi16(static_cast<int16_t>(weight));
    int i = 0;
    for (; i + 16 <= bytes; i += 16) {
        // Widening 16 bytes into one register keeps them in order, so a single store replaces the
        // low and high halves of the narrow version.
        const __m256i u =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i)));
        const __m256i l =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i)));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + i),
            _mm256_add_epi16(_mm256_mullo_epi16(u, keep), _mm256_mullo_epi16(l, take)));
    }
    // The narrow version finishes the tail from byte `i`; with fewer than 16 bytes it does the
    // whole row.
    blendDownNarrow(upper, lower, weight, bytes, out, i);
}

// Pixels `a` and `b` across, in the two halves.
__attribute__((target("avx2"), always_inline)) inline __m256i acrossTwo(const int16_t* row,
                                                                        const Column& a,
                                                                        const Column& b) {
    // The AVX2 shift and unpack work within each 128-bit half, so each half goes through the same
    // steps as across() does for one pixel.
    const __m256i both = _mm256_inserti128_si256(
        _mm256_castsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + a.first * 4))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + b.first * 4)), 1);
    const __m256i paired = _mm256_unpacklo_epi16(both, _mm256_srli_si256(both, 8));
    const __m256i weights = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_set1_epi32((a.weight << 16) | (128 - a.weight))),
        _mm_set1_epi32((b.weight << 16) | (128 - b.weight)), 1);
    return _mm256_srli_epi32(_mm256_madd_epi16(paired, weights), 14);
}

__attribute__((target("avx2"))) void blendAcrossWide(const int16_t* row, const Column* columns,
                                                     int count, uint32_t* out) {
    int i = 0;
    // Packing works within each half: pixels 0 to 3 go in the first halves, 4 to 7 in the
    // second, to come out in order.
    for (; i + 8 <= count; i += 8) {
        const Column* c = columns + i;
        const __m256i low =
            _mm256_packs_epi32(acrossTwo(row, c[0], c[4]), acrossTwo(row, c[1], c[5]));
        const __m256i high =
            _mm256_packs_epi32(acrossTwo(row, c[2], c[6]), acrossTwo(row, c[3], c[7]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
    }
    blendAcrossNarrow(row, columns, count, out, i);
}

// The instruction set is chosen while running, so a build for plain x86-64 can still hold AVX2
// code. Both routes compute the same integers; only speed differs.
void blendDown(const uint8_t* upper, const uint8_t* lower, int weight, int bytes, int16_t* out) {
    if (wideVectors()) return blendDownWide(upper, lower, weight, bytes, out);
    blendDownNarrow(upper, lower, weight, bytes, out);
}

void blendAcross(const int16_t* row, const Column* columns, int count, uint32_t* out) {
    if (wideVectors()) return blendAcrossWide(row, columns, count, out);
    blendAcrossNarrow(row, columns, count, out);
}
#else
void blendDown(const uint8_t* upper, const uint8_t* lower, int weight, int bytes, int16_t* out) {
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<int16_t>(upper[i] * (128 - weight) + lower[i] * weight);
}

// Plain form of the two-pixel blend: `left[ch + 4]` is the same channel of the next pixel, and the
// shift by 14 removes both passes' factors of 128.
void blendAcross(const int16_t* row, const Column* columns, int count, uint32_t* out) {
    for (int i = 0; i < count; ++i) {
        const int16_t* left = row + columns[i].first * 4;
        const int w = columns[i].weight;
        uint32_t pixel = 0;
        for (int ch = 0; ch < 4; ++ch)
            pixel |= static_cast<uint32_t>((left[ch] * (128 - w) + left[ch + 4] * w) >> 14)
                     << (8 * ch);
        out[i] = pixel;
    }
}
#endif

}  // namespace

StretchPlan planStretch(int width, int height, const PixelRect& to, int frameWidth, int frameHeight,
                        const PixelRect& clip) {
    // `shown` starts out empty, so returning this plan unchanged tells copy() there is nothing to
    // draw.
    StretchPlan plan{{0, 0, width, height}, to.width, to.height, to.x, to.y, {}};
    const bool inside =
        to.x >= 0 && to.y >= 0 && to.x + to.width <= frameWidth && to.y + to.height <= frameHeight;
    if ((to.width == width && to.height == height) || !inside) {
        // Copied as it is, or stretched whole into a picture of its own, and cut in whole
        // pixels.
        PixelRect shown = to;
        if (intersect(shown, clip))
            plan.shown = {shown.x - to.x, shown.y - to.y, shown.width, shown.height};
        return plan;
    }
    // Cut to the clip first, the source with it at the stretch's scale, then rounded.
    const double scaleX = static_cast<double>(to.width) / width;
    const double scaleY = static_cast<double>(to.height) / height;
    double fromX0 = 0, fromY0 = 0, fromX1 = width, fromY1 = height;
    double toX0 = to.x - clip.x, toY0 = to.y - clip.y;
    double toX1 = toX0 + to.width, toY1 = toY0 + to.height;
    if (toX0 < 0) {
        fromX0 -= toX0 / scaleX;
        toX0 = 0;
    }
    if (toX1 > clip.width) {
        fromX1 -= (toX1 - clip.width) / scaleX;
        toX1 = clip.width;
    }
    if (toY0 < 0) {
        fromY0 -= toY0 / scaleY;
        toY0 = 0;
    }
    if (toY1 > clip.height) {
        fromY1 -= (toY1 - clip.height) / scaleY;
        toY1 = clip.height;
    }
    auto rounded = [](double v) { return static_cast<int>(std::round(v)); };
    // Sizes are rounded from the exact differences, not taken between rounded edges; the two can
    // differ by a pixel, which would change the stretch's step.
    PixelRect from{rounded(fromX0), rounded(fromY0), rounded(fromX1 - fromX0),
                   rounded(fromY1 - fromY0)};
    PixelRect into{rounded(toX0 + clip.x), rounded(toY0 + clip.y), rounded(toX1 - toX0),
                   rounded(toY1 - toY0)};
    // Rounding can carry the source past the picture's edge or bring a thin sliver to zero size.
    // The first is cut back here; the second gives the empty plan.
    if (!intersect(from, {0, 0, width, height}) || !intersect(into, clip)) return plan;
    return {from, into.width, into.height, into.x, into.y, {0, 0, into.width, into.height}};
}

// Needs a `part` that is not empty and lies within `width` × `height`. Taps are computed for
// positions in the whole stretch, so a part gets the same pixels as it would if everything were
// stretched and then cut.
void stretchLinear(const PixelView& source, const PixelRect& from, int width, int height,
                   const PixelRect& part, const PixelView& target) {
    const Taps across(from.width, width), down(from.height, height);
    // Each pixel blends a source pixel with the next; a one-pixel side's next is itself again.
    std::vector<Column> columns(static_cast<size_t>(part.width));
    for (int i = 0; i < part.width; ++i) {
        const Taps::Tap t = across.at(part.x + i);
        columns[i] = {t.first, t.weight};
    }
    // Positions only grow along the row, so the first and last columns bound the source pixels
    // needed, and the downward pass can skip the rest.
    const int first = columns.front().first, last = columns.back().first + 1;
    // Differs from the row's length only when `from` is one pixel wide: `last` is then 1 though
    // the source ends at 0, so one pixel is read into a row of two.
    const int read = std::min(last, from.width - 1) - first + 1;
    // A row of the source blended down first, each channel times 128 in 16 bits, as SDL
    // keeps it between its two passes.
    std::vector<int16_t> row(static_cast<size_t>(last - first + 1) * 4);
    for (int y = 0; y < part.height; ++y) {
        const Taps::Tap t = down.at(part.y + y);
        auto rowAt = [&](int i) {
            return reinterpret_cast<const uint8_t*>(
                source.pixels + static_cast<size_t>(from.y + i) * source.pitch + from.x + first);
        };
        blendDown(rowAt(t.first), rowAt(t.second), t.weight, read * 4, row.data());
        // Repeats the last pixel, four 16-bit channels in 8 bytes, because blending across loads a
        // pair even for a one-pixel source.
        if (read < last - first + 1) std::memcpy(&row[read * 4], &row[(read - 1) * 4], 8);
        // Columns count from the left of `from` while `row` begins at source pixel `first`; moving
        // the pointer back makes the two agree.
        blendAcross(row.data() - first * 4, columns.data(), part.width,
                    target.pixels + static_cast<size_t>(y) * target.pitch);
    }
}

bool stretchesAsSdl() {
    static const bool same = [] {
        struct Case {
            int fromWidth, fromHeight, width, height;
        };
        // Larger and smaller, by odd factors, from a single pixel's width or height too.
        const Case cases[] = {{7, 5, 19, 11}, {40, 33, 13, 29}, {1, 3, 5, 8},
                              {6, 1, 4, 9},   {64, 64, 67, 61}, {3, 2, 2, 3}};
        for (const Case& c : cases) {
            std::vector<uint32_t> picture(static_cast<size_t>(c.fromWidth) * c.fromHeight),
                theirs(static_cast<size_t>(c.width) * c.height), ours(theirs.size());
            uint32_t seed = 12345;
            // The arithmetic wraps and the seed is fixed, so each run compares the same pictures.
            for (uint32_t& p : picture) p = seed = seed * 1103515245u + 12345u;
            SDL_Surface* from =
                SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), c.fromWidth, c.fromHeight, 32,
                                                   c.fromWidth * 4, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(
                theirs.data(), c.width, c.height, 32, c.width * 4, SDL_PIXELFORMAT_ARGB8888);
            const bool done = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
            SDL_FreeSurface(to);
            SDL_FreeSurface(from);
            // If SDL cannot do the stretch there is nothing to compare with, and the answer is
            // that the results differ.
            if (!done) return false;
            stretchLinear({picture.data(), c.fromWidth, c.fromHeight, c.fromWidth},
                          {0, 0, c.fromWidth, c.fromHeight}, c.width, c.height,
                          {0, 0, c.width, c.height}, {ours.data(), c.width, c.height, c.width});
            if (theirs != ours) return false;
        }
        return true;
    }();
    return same;
}

void useOwnStretch(bool on) {
    ownStretch = on;
}

bool StretchedCopies::copy(const PixelView& frame, const PixelRect& clip, const PixelLayout& layout,
                           const PixelView& source, const PixelRect& to, CopyMod mod, bool blend) {
    // A copy with no area is complete without drawing, so it returns true; false is kept for
    // copies not done here.
    if (to.width <= 0 || to.height <= 0) return true;
    if (std::max({source.width, source.height, to.width, to.height}) > kLongestSide) return false;
    const StretchPlan plan =
        planStretch(source.width, source.height, to, frame.width, frame.height, clip);
    if (plan.shown.width <= 0 || plan.shown.height <= 0) return true;
    PixelView stretched;
    // No stretching is needed when the sizes agree, whether the copy was plain from the start or
    // came out so after cutting. The view then points straight into the source and keeps its
    // pitch.
    if (plan.from.width == plan.width && plan.from.height == plan.height) {
        stretched = source;
        stretched.pixels += static_cast<size_t>(plan.from.y + plan.shown.y) * source.pitch +
                            plan.from.x + plan.shown.x;
        stretched.width = plan.shown.width;
        stretched.height = plan.shown.height;
    } else if (!stretch(source, plan, stretched)) {
        return false;
    }
    // `stretched` begins at the shown part's corner, so that offset is added to where the whole
    // stretch would land.
    const int x = plan.x + plan.shown.x, y = plan.y + plan.shown.y;
    if (blend)
        blendCopy(frame, x, y, stretched, mod, layout);
    else
        copyOpaque(frame, x, y, stretched, layout);
    return true;
}

// On success `stretched` points into scratch_, so it holds only until the next stretch resizes or
// overwrites the buffer.
bool StretchedCopies::stretch(const PixelView& source, const StretchPlan& plan,
                              PixelView& stretched) {
    const PixelRect& part = plan.shown;
    if (ownStretch && stretchesAsSdl()) {
        scratch_.resize(static_cast<size_t>(part.width) * part.height);
        stretched = {scratch_.data(), part.width, part.height, part.width};
        stretchLinear(source, plan.from, plan.width, plan.height, part, stretched);
        return true;
    }
    // SDL's own stretch makes the whole stretch, to be cut; one larger than a few screens is
    // left to SDL.
    if (static_cast<int64_t>(plan.width) * plan.height > kLargestWhole) return false;
    scratch_.resize(static_cast<size_t>(plan.width) * plan.height);
    // These surfaces wrap the existing pixels without owning them, so freeing them below leaves
    // the source and scratch_ in place. Giving both the same format keeps SDL from having to
    // convert between them.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        source.pixels, source.width, source.height, 32, source.pitch * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(
        scratch_.data(), plan.width, plan.height, 32, plan.width * 4, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect rect{plan.from.x, plan.from.y, plan.from.width, plan.from.height};
    const bool done = from && to && SDL_SoftStretchLinear(from, &rect, to, nullptr) == 0;
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
    // Cuts by pointing at the shown part within the whole stretch, which is why the pitch is the
    // plan's width and not the part's.
    stretched = {scratch_.data() + static_cast<size_t>(part.y) * plan.width + part.x, part.width,
                 part.height, plan.width};
    return done;
}

}  // namespace sdl
