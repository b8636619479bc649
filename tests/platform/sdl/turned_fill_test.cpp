// A turned plain colour drawn on the frame's pixels must look as SDL's triangles draw it, and
// shapes that share an edge must neither leave a gap nor blend twice along it.
#include "platform/sdl/turned_fill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using sdl::PixelPoint;
using Corners = std::array<PixelPoint, 4>;

constexpr int kSize = 64;

struct Canvas {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
    Canvas() { SDL_FillRect(surface, nullptr, 0x00204060u); }
    ~Canvas() { SDL_FreeSurface(surface); }
    uint32_t at(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    void fill(const Corners& c, uint32_t rgba, sdl::PixelRect clip = {0, 0, kSize, kSize}) {
        const SDL_PixelFormat& f = *surface->format;
        sdl::fillConvexQuad(
            {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4},
            c, clip, rgba, {f.Rshift, f.Gshift, f.Bshift, false});
    }
    // The same shape drawn by SDL's software renderer as two triangles.
    void sdlFill(const Corners& c, uint32_t rgba) {
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        const SDL_Color colour{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                               static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{c[i].x, c[i].y}, colour, {0, 0}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);
    }
    int count(uint32_t rgb) const {
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) n += (at(x, y) & 0xffffff) == rgb;
        return n;
    }
};

// A w × h rectangle about (cx, cy), turned by `degrees`, its corners clockwise on screen.
Corners turned(float cx, float cy, float w, float h, float degrees) {
    const float a = degrees * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
    Corners out;
    const float xs[4] = {-w / 2, w / 2, w / 2, -w / 2}, ys[4] = {-h / 2, -h / 2, h / 2, h / 2};
    for (int i = 0; i < 4; ++i)
        out[i] = {cx + xs[i] * cs - ys[i] * sn, cy + xs[i] * sn + ys[i] * cs};
    return out;
}

TEST(TurnedFill, AnUprightRectangleCoversExactlyItsPixels) {
    Canvas canvas;
    canvas.fill({{{10, 20}, {30, 20}, {30, 25}, {10, 25}}}, 0xff0000ffu);
    EXPECT_EQ(canvas.count(0xff0000), 20 * 5);
    EXPECT_EQ(canvas.at(10, 20) & 0xffffff, 0xff0000u);
    EXPECT_EQ(canvas.at(29, 24) & 0xffffff, 0xff0000u);
    EXPECT_EQ(canvas.at(30, 24) & 0xffffff, 0x204060u);
    EXPECT_EQ(canvas.at(29, 25) & 0xffffff, 0x204060u);
}

TEST(TurnedFill, LooksAsSdlsTrianglesDrawIt) {
    // Pieces as confetti shows them: small, turned any way, flattened as they tumble, faded.
    struct Case {
        Corners corners;
        uint32_t rgba;
    };
    const Case cases[] = {
        {turned(32, 32, 20, 34, 17), 0xff5a5fffu},
        {turned(31.3f, 30.8f, 25.5f, 12.2f, 128), 0x2bb673c0u},
        {turned(32, 32, 40, 3, 245), 0x1e90ff80u},
        {turned(32, 32, 18, 30, 90), 0xa05ad6ffu},
        // A tumbling piece: a parallelogram.
        {{{{12, 10}, {40, 18}, {52, 50}, {24, 42}}}, 0xffb400ffu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.corners[0].x) + ", " + std::to_string(c.corners[0].y));
        Canvas ours, theirs;
        ours.fill(c.corners, c.rgba);
        theirs.sdlFill(c.corners, c.rgba);
        int differ = 0, covered = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const bool mine = (ours.at(x, y) & 0xffffff) != 0x204060u;
                const bool sdls = (theirs.at(x, y) & 0xffffff) != 0x204060u;
                covered += sdls;
                if (mine != sdls) {
                    ++differ;
                } else if (mine) {
                    // Blended alike where both drew.
                    for (int shift : {0, 8, 16})
                        EXPECT_NEAR((ours.at(x, y) >> shift) & 0xff,
                                    (theirs.at(x, y) >> shift) & 0xff, 1);
                }
            }
        // At most a pixel's row along the edges differs; the shape is the same.
        const float perimeter = [&] {
            float p = 0;
            for (int i = 0; i < 4; ++i)
                p += std::hypot(c.corners[(i + 1) % 4].x - c.corners[i].x,
                                c.corners[(i + 1) % 4].y - c.corners[i].y);
            return p;
        }();
        EXPECT_GT(covered, 0);
        EXPECT_LE(differ, static_cast<int>(perimeter));
    }
}

TEST(TurnedFill, ShapesSharingAnEdgeBlendEachPixelOnce) {
    // Two halves of a turned rectangle, translucent: a pixel drawn twice would be darker, one
    // missed would show the ground.
    const Corners whole = turned(32, 32, 40, 30, 23);
    const PixelPoint midTop{(whole[0].x + whole[1].x) / 2, (whole[0].y + whole[1].y) / 2};
    const PixelPoint midBottom{(whole[2].x + whole[3].x) / 2, (whole[2].y + whole[3].y) / 2};
    Canvas one, two;
    one.fill(whole, 0xffffff80u);
    two.fill({whole[0], midTop, midBottom, whole[3]}, 0xffffff80u);
    two.fill({midTop, whole[1], whole[2], midBottom}, 0xffffff80u);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) ASSERT_EQ(one.at(x, y), two.at(x, y)) << x << ", " << y;
}

TEST(TurnedFill, NothingIsDrawnOutsideTheClip) {
    Canvas canvas;
    const sdl::PixelRect clip{20, 24, 10, 8};
    canvas.fill(turned(32, 32, 60, 60, 30), 0x00ff00ffu, clip);
    // Partly off the surface too: only the clip's pixels, all of them inside the shape.
    canvas.fill(turned(-5, 70, 30, 30, 10), 0x00ff00ffu, {0, 0, 0, 0});
    EXPECT_EQ(canvas.count(0x00ff00), clip.width * clip.height);
    EXPECT_EQ(canvas.at(20, 24) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(canvas.at(19, 24) & 0xffffff, 0x204060u);
    EXPECT_EQ(canvas.at(29, 31) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(canvas.at(30, 31) & 0xffffff, 0x204060u);
}

}  // namespace
