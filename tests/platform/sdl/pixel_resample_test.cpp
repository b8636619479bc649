/*
 * Checks the scaling and tinting of 32-bit pixels, alpha in the top byte, then red, green and
 * blue. Small pictures have results that can be worked out by hand, one colour must come through
 * several ratios untouched, and noise is held against a slow reference filter. A test fills a
 * Pixels, passes views of source and target to sdl::resample, and reads the result from the
 * target's own memory.
 */
#include "platform/sdl/pixel_resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using sdl::PixelView;

// Rows are packed, so the pitch is the width. A view points into data and is good only while this
// object lives and the vector keeps its storage.
struct Pixels {
    int width, height;
    std::vector<uint32_t> data;
    Pixels(int w, int h, uint32_t fill = 0) : width(w), height(h), data(w * h, fill) {}
    PixelView view() { return {data.data(), width, height, width}; }
    uint32_t& at(int x, int y) { return data[y * width + x]; }
};

TEST(PixelResample, ShrinkingAveragesEveryCoveredPixel) {
    Pixels src(4, 2);
    for (int y = 0; y < 2; ++y) {
        src.at(0, y) = src.at(1, y) = 0xffff0000;  // red on the left half
        src.at(2, y) = src.at(3, y) = 0xff0000ff;  // blue on the right
    }
    Pixels one(1, 1), two(2, 1);
    sdl::resample(src.view(), {0, 0, 4, 2}, one.view(), {0, 0, 1, 1});
    sdl::resample(src.view(), {0, 0, 4, 2}, two.view(), {0, 0, 2, 1});
    // Half the covered pixels are red and half blue, so each channel averages 127.5, which must
    // round up to 0x80.
    EXPECT_EQ(one.at(0, 0), 0xff800080u);
    EXPECT_EQ(two.at(0, 0), 0xffff0000u);
    EXPECT_EQ(two.at(1, 0), 0xff0000ffu);
}

TEST(PixelResample, TransparentPixelsDoNotDarkenColours) {
    Pixels src(2, 1);
    src.at(0, 0) = 0xffffffff;  // opaque white
    src.at(1, 0) = 0x00000000;  // transparent black
    Pixels dst(1, 1);
    sdl::resample(src.view(), {0, 0, 2, 1}, dst.view(), {0, 0, 1, 1});
    // Alpha averages to 127.5, rounded up to 0x80, but colour is weighted by alpha: the black
    // pixel weighs nothing and white stays white. A plain average would give grey.
    EXPECT_EQ(dst.at(0, 0) >> 24, 0x80u);
    EXPECT_EQ(dst.at(0, 0) & 0xffffff, 0xffffffu);
}

TEST(PixelResample, EnlargedCutShowsNothingOfItsNeighbours) {
    Pixels src(4, 1);
    src.at(0, 0) = src.at(3, 0) = 0xff00ff00;  // green neighbours
    src.at(1, 0) = src.at(2, 0) = 0xffff0000;  // the red cut
    Pixels dst(16, 1);
    // Each target pixel steps 0.125 of a source pixel, so the first one's centre falls 0.4375
    // before the cut's first pixel. Unless held to the cut, it would mix in green.
    sdl::resample(src.view(), {1, 0, 2, 1}, dst.view(), {0, 0, 16, 1});
    for (int x = 0; x < 16; ++x) EXPECT_EQ(dst.at(x, 0), 0xffff0000u) << x;
}

struct Scaling {
    int fromWidth, fromHeight, toWidth, toHeight;
};

// Shrinking and enlarging by whole and by odd ratios, and both at once.
const Scaling kScalings[] = {{300, 200, 97, 61}, {64, 64, 16, 16}, {33, 17, 100, 71},
                             {50, 80, 73, 23},   {7, 5, 1, 1},     {1, 1, 9, 4}};

TEST(PixelResample, APlainColourStaysExactlyThatColour) {
    for (const Scaling& s : kScalings) {
        Pixels src(s.fromWidth, s.fromHeight, 0xc83a7bd1), dst(s.toWidth, s.toHeight);
        sdl::resample(src.view(), {0, 0, float(s.fromWidth), float(s.fromHeight)}, dst.view(),
                      {0, 0, s.toWidth, s.toHeight});
        for (uint32_t p : dst.data) ASSERT_EQ(p, 0xc83a7bd1u) << s.toWidth << " × " << s.toHeight;
    }
}

// The same filter worked out in doubles: area averages when shrinking, a tent when enlarging,
// colours weighted by alpha.
double axisWeight(int s, int i, double length, int count) {
    // The share of source pixel s in target pixel i along one axis. From 64 to 16 the step is 4,
    // so target 1 covers 4 to 8 and pixels 4 to 7 weigh a quarter each.
    const double step = length / count;
    if (step >= 1) {
        const double lo = i * step, hi = lo + step;
        return std::max(0.0, std::min(hi, s + 1.0) - std::max(lo, double(s))) / step;
    }
    // Centres are held between the first and last pixel. From 33 to 100, target 0 would lie at
    // -0.335; held at 0, it takes pixel 0 whole.
    const double centre = std::clamp((i + 0.5) * step - 0.5, 0.0, length - 1);
    return std::max(0.0, 1 - std::fabs(centre - s));
}

// Noise, and blocks of one colour each (plain runs and their edges, transparent ones of any
// colour among them).
TEST(PixelResample, AgreesWithTheExactFilterWithinOneStep) {
    std::mt19937 random(5);
    for (const int block : {1, 6})
        for (const Scaling& s : kScalings) {
            Pixels src(s.fromWidth, s.fromHeight), dst(s.toWidth, s.toHeight);
            for (int y = 0; y < s.fromHeight; y += block)
                for (int x = 0; x < s.fromWidth; x += block) {
                    // About a third of the blocks are made opaque; the others keep a random alpha.
                    const uint32_t p = random() | (random() % 3 == 0 ? 0xff000000u : 0);
                    for (int by = y; by < std::min(y + block, s.fromHeight); ++by)
                        for (int bx = x; bx < std::min(x + block, s.fromWidth); ++bx)
                            src.at(bx, by) = p;
                }
            sdl::resample(src.view(), {0, 0, float(s.fromWidth), float(s.fromHeight)}, dst.view(),
                          {0, 0, s.toWidth, s.toHeight});
            for (int y = 0; y < s.toHeight; ++y)
                for (int x = 0; x < s.toWidth; ++x) {
                    double sum[4] = {};
                    for (int sy = 0; sy < s.fromHeight; ++sy)
                        for (int sx = 0; sx < s.fromWidth; ++sx) {
                            const double w = axisWeight(sx, x, s.fromWidth, s.toWidth) *
                                             axisWeight(sy, y, s.fromHeight, s.toHeight);
                            const uint32_t p = src.at(sx, sy);
                            const double a = (p >> 24) * w;
                            // sum[0] gathers alpha and the others colour times alpha, so dividing
                            // by sum[0] below gives back the plain colour.
                            sum[0] += a;
                            for (int c = 0; c < 3; ++c)
                                sum[c + 1] += ((p >> (16 - 8 * c)) & 0xff) * a;
                        }
                    const uint32_t got = dst.at(x, y);
                    EXPECT_NEAR(double(got >> 24), sum[0], 1.0)
                        << x << ", " << y << " block " << block;
                    // A fully transparent result has no colour to compare, and sum[0] may be zero.
                    if ((got >> 24) == 0) continue;
                    for (int c = 0; c < 3; ++c)
                        EXPECT_NEAR(double((got >> (16 - 8 * c)) & 0xff), sum[c + 1] / sum[0], 1.0)
                            << x << ", " << y << " channel " << c;
                }
        }
}

TEST(PixelResample, TintMultipliesColourAndKeepsAlpha) {
    Pixels p(1, 1, 0x80ffffff);
    sdl::tintPixels(p.view(), 255, 128, 0);
    // Green becomes 255 × 128 / 255 = 0x80 and blue 0, while alpha stays 0x80, so the picture is
    // still not opaque.
    EXPECT_EQ(p.at(0, 0), 0x80ff8000u);
    EXPECT_FALSE(sdl::allOpaque(p.view()));
}

}  // namespace
