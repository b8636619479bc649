// A stretched copy drawn on the frame's pixels must give exactly the pixels SDL's software
// renderer gives for the same copy: where SDL cuts the stretch to the clip and the frame, how
// it stretches, how it blends; a tile popping would otherwise show the way it was drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/sdl/stretch_check.h"
#include "platform/sdl/stretched_copy.h"
#include "platform/sdl/texture_pixels.h"

namespace {

struct Surface {
    SDL_Surface* s;
    Surface(Uint32 format, int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    uint32_t* pixels() const { return static_cast<uint32_t*>(s->pixels); }
    sdl::PixelView view() const { return {pixels(), s->w, s->h, s->pitch / 4}; }
};

// Random pixels, with alphas 0 and 255 and every channel's ends among them often.
uint32_t randomPixel(std::mt19937& rng) {
    auto byte = [&] {
        const uint32_t pick = rng() % 8;
        return pick == 0 ? 0u : pick == 1 ? 255u : rng() & 0xff;
    };
    return byte() << 24 | byte() << 16 | byte() << 8 | byte();
}

void fill(const Surface& surface, std::mt19937& rng) {
    for (int i = 0; i < surface.s->w * surface.s->h; ++i) surface.pixels()[i] = randomPixel(rng);
}

// Every stretch between small sizes, a side of one pixel among them, and a few larger ones by
// odd factors: each pixel as SDL_SoftStretchLinear() gives it, whole and in parts, with the
// machine's widest vectors and with those every machine has.
void stretchesAsSdl(bool wide) {
    struct Sizes {
        int fromWidth, fromHeight, width, height;
    };
    std::vector<Sizes> sizes;
    for (int from = 1; from <= 5; ++from)
        for (int to = 1; to <= 11; ++to) sizes.push_back({from, 6 - from, to, 12 - to});
    for (const Sizes s : {Sizes{130, 97, 61, 200}, Sizes{64, 64, 91, 91}, Sizes{301, 17, 300, 16},
                          Sizes{9, 200, 70, 3}})
        sizes.push_back(s);
    std::mt19937 rng(11);
    for (const Sizes& s : sizes) {
        SCOPED_TRACE(std::to_string(s.fromWidth) + "x" + std::to_string(s.fromHeight) + " to " +
                     std::to_string(s.width) + "x" + std::to_string(s.height));
        // The picture lies inside a larger one, as a clipped copy's source does.
        Surface picture(SDL_PIXELFORMAT_ARGB8888, s.fromWidth + 3, s.fromHeight + 2);
        Surface theirs(SDL_PIXELFORMAT_ARGB8888, s.width, s.height);
        fill(picture, rng);
        const SDL_Rect from{2, 1, s.fromWidth, s.fromHeight};
        ASSERT_EQ(SDL_SoftStretchLinear(picture.s, &from, theirs.s, nullptr), 0);
        const sdl::PixelRect parts[] = {
            {0, 0, s.width, s.height},
            {s.width / 3, s.height / 2, s.width - s.width / 3, (s.height + 1) / 2 - s.height / 4}};
        for (const sdl::PixelRect& part : parts) {
            std::vector<uint32_t> ours(static_cast<size_t>(part.width) * part.height);
            sdl::stretchLinear(picture.view(), {2, 1, s.fromWidth, s.fromHeight}, s.width, s.height,
                               part, {ours.data(), part.width, part.height, part.width});
            size_t differ = 0;
            for (int y = 0; y < part.height; ++y)
                for (int x = 0; x < part.width; ++x)
                    differ += ours[y * part.width + x] !=
                              theirs.pixels()[(part.y + y) * theirs.s->pitch / 4 + part.x + x];
            EXPECT_EQ(differ, 0u) << "part at " << part.x << ", " << part.y
                                  << (wide ? ", wide" : ", narrow");
        }
    }
}

TEST(StretchLinear, GivesSdlsPixels) {
    for (bool wide : {true, false}) {
        sdl::useWideVectors(wide);
        stretchesAsSdl(wide);
    }
    sdl::useWideVectors(true);
}

struct Case {
    const char* name;
    int width, height;  // the picture's
    SDL_Rect to;        // in the viewport
    SDL_Rect viewport;
    SDL_Rect clip;  // in the viewport; empty for none
    Uint32 frame = SDL_PIXELFORMAT_RGB888;
    uint32_t rgb = 0xffffff, alpha = 255;
    bool blend = true;
};

// Pixels that differ between SDL's stretched copy of a random picture over random pixels and
// ours, with SDL's viewport and clip rectangle.
size_t differences(const Case& c) {
    constexpr int kFrame = 120;
    std::mt19937 rng(5);
    Surface theirs(c.frame, kFrame, kFrame), ours(c.frame, kFrame, kFrame);
    fill(theirs, rng);
    std::copy(theirs.pixels(), theirs.pixels() + kFrame * kFrame, ours.pixels());
    Surface picture(SDL_PIXELFORMAT_ARGB8888, c.width, c.height);
    fill(picture, rng);

    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs.s);
    SDL_Texture* texture = sdl::textureFrom(renderer, picture.s);
    SDL_SetTextureColorMod(texture, c.rgb >> 16, (c.rgb >> 8) & 0xff, c.rgb & 0xff);
    SDL_SetTextureAlphaMod(texture, c.alpha);
    SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_RenderSetViewport(renderer, &c.viewport);
    if (c.clip.w > 0) SDL_RenderSetClipRect(renderer, &c.clip);
    SDL_RenderCopy(renderer, texture, nullptr, &c.to);
    SDL_RenderFlush(renderer);

    // Where SDL clips: the viewport, within it the clip rectangle, within the frame.
    SDL_Rect clip = c.viewport;
    if (c.clip.w > 0) {
        const SDL_Rect inside{c.clip.x + c.viewport.x, c.clip.y + c.viewport.y, c.clip.w, c.clip.h};
        SDL_IntersectRect(&clip, &inside, &clip);
    }
    const SDL_Rect frame{0, 0, kFrame, kFrame};
    SDL_IntersectRect(&clip, &frame, &clip);
    {
        sdl::TexturePixels pixels(texture);
        EXPECT_TRUE(pixels);
        const SDL_PixelFormat& f = *ours.s->format;
        sdl::StretchedCopies copies;
        EXPECT_TRUE(copies.copy(ours.view(), {clip.x, clip.y, clip.w, clip.h},
                                {f.Rshift, f.Gshift, f.Bshift, f.Amask != 0}, pixels.view(),
                                {c.to.x + c.viewport.x, c.to.y + c.viewport.y, c.to.w, c.to.h},
                                {c.rgb, c.alpha}, c.blend));
    }
    size_t differ = 0;
    for (int i = 0; i < kFrame * kFrame; ++i) differ += theirs.pixels()[i] != ours.pixels()[i];
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return differ;
}

TEST(StretchedCopy, GivesSdlsPixels) {
    const SDL_Rect whole{0, 0, 120, 120}, inset{9, 14, 100, 95};
    const Case cases[] = {
        {"enlarged", 23, 17, {10, 20, 61, 45}, whole, {}},
        {"shrunk", 77, 53, {30, 3, 29, 40}, whole, {}},
        {"wider, as tall", 40, 30, {7, 7, 51, 30}, whole, {}},
        {"one pixel wide", 1, 9, {50, 50, 13, 20}, whole, {}},
        {"alpha mod", 31, 31, {5, 5, 44, 44}, whole, {}, SDL_PIXELFORMAT_RGB888, 0xffffff, 90},
        {"colour and alpha mods",
         19,
         25,
         {60, 40, 33, 70},
         whole,
         {},
         SDL_PIXELFORMAT_RGB888,
         0x30c0f0,
         201},
        {"alpha target", 19, 25, {60, 40, 33, 70}, whole, {}, SDL_PIXELFORMAT_ARGB8888},
        {"alpha target, alpha mod",
         50,
         20,
         {2, 80, 35, 37},
         whole,
         {},
         SDL_PIXELFORMAT_ARGB8888,
         0xffffff,
         3},
        {"plain",
         33,
         21,
         {11, 12, 47, 19},
         whole,
         {},
         SDL_PIXELFORMAT_RGB888,
         0xffffff,
         255,
         false},
        {"plain, alpha target",
         33,
         21,
         {11, 12, 47, 19},
         whole,
         {},
         SDL_PIXELFORMAT_ARGB8888,
         0xffffff,
         255,
         false},
        // Cut by the clip while inside the frame: the source is cut in floating point.
        {"cut by the clip", 29, 23, {-20, -7, 83, 61}, inset, {}},
        {"cut by a clip rectangle",
         41,
         37,
         {3, 4, 97, 71},
         whole,
         {30, 25, 41, 33},
         SDL_PIXELFORMAT_RGB888,
         0x80ff80,
         170},
        {"shrunk, cut on every side", 90, 90, {-3, -3, 119, 110}, inset, {2, 3, 80, 80}},
        // Past the frame's edges: stretched whole, then cut.
        {"past the left and top", 27, 19, {-13, -9, 50, 41}, whole, {}},
        {"past the right and bottom",
         27,
         19,
         {90, 100, 50, 41},
         whole,
         {},
         SDL_PIXELFORMAT_RGB888,
         0xffffff,
         128},
        {"past the edge, clipped", 30, 30, {-10, 40, 70, 50}, whole, {15, 10, 50, 60}},
        {"past the edge of a moved viewport", 25, 25, {-20, 60, 45, 45}, inset, {}},
        {"outside the clip", 10, 10, {5, 5, 20, 20}, whole, {50, 50, 30, 30}},
        {"outside the frame", 10, 10, {130, 5, 20, 20}, whole, {}},
        {"the picture's size",
         21,
         13,
         {40, 41, 21, 13},
         inset,
         {},
         SDL_PIXELFORMAT_RGB888,
         0xffffff,
         77},
    };
    // With our stretch and with SDL's, which the renderer falls back on.
    for (bool own : {true, false}) {
        sdl::useOwnStretch(own);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (own ? "" : ", SDL's stretch"));
            EXPECT_EQ(differences(c), 0u);
        }
    }
    sdl::useOwnStretch(true);
}

// The renderer checks this before it stretches a copy itself; with this SDL it must hold, or
// every stretched copy would go back to SDL unnoticed.
TEST(StretchedCopy, ThisSdlStretchesAsOurs) {
    EXPECT_TRUE(sdl::stretchesAsSdl());
    EXPECT_TRUE(sdl::copiesStretchAsSdl());
}

}  // namespace
