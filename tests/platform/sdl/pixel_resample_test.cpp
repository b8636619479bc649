#include "platform/sdl/pixel_resample.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sdl::PixelView;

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
    EXPECT_EQ(dst.at(0, 0) >> 24, 0x80u);
    EXPECT_EQ(dst.at(0, 0) & 0xffffff, 0xffffffu);
}

TEST(PixelResample, EnlargedCutShowsNothingOfItsNeighbours) {
    Pixels src(4, 1);
    src.at(0, 0) = src.at(3, 0) = 0xff00ff00;  // green neighbours
    src.at(1, 0) = src.at(2, 0) = 0xffff0000;  // the red cut
    Pixels dst(16, 1);
    sdl::resample(src.view(), {1, 0, 2, 1}, dst.view(), {0, 0, 16, 1});
    for (int x = 0; x < 16; ++x) EXPECT_EQ(dst.at(x, 0), 0xffff0000u) << x;
}

TEST(PixelResample, TintMultipliesColourAndKeepsAlpha) {
    Pixels p(1, 1, 0x80ffffff);
    sdl::tintPixels(p.view(), 255, 128, 0);
    EXPECT_EQ(p.at(0, 0), 0x80ff8000u);
    EXPECT_FALSE(sdl::allOpaque(p.view()));
}

}  // namespace
