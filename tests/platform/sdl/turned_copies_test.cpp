// A turned picture drawn again from the texels kept of it must be, pixel for pixel, what SDL's
// triangles draw, over any ground, tinted, faded, clipped or partly off the window.
#include "platform/sdl/turned_copies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using sdl::TurnedQuad;

constexpr int kSize = 96;
constexpr int kTextureWidth = 40, kTextureHeight = 30;

// A window's pixels with a ground of many colours, drawn into by its own software renderer,
// and a texture whose texels differ in colour and alpha, fully clear and opaque ones among them.
struct Window {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = nullptr;
    Window() {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                pixel(x, y) = uint32_t(x * 5 % 256) << 16 | uint32_t(y * 7 % 256) << 8 |
                              uint32_t((x + y) * 3 % 256);
        std::vector<uint32_t> texels;
        for (int y = 0; y < kTextureHeight; ++y)
            for (int x = 0; x < kTextureWidth; ++x) {
                const uint32_t alpha = x == 0 ? 0 : y < 5 ? 255 : (x * 37 + y * 11) % 256;
                texels.push_back(alpha << 24 | uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 |
                                 uint32_t((x * y) % 251));
            }
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    kTextureWidth, kTextureHeight);
        SDL_UpdateTexture(texture, nullptr, texels.data(), kTextureWidth * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    ~Window() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t& pixel(int x, int y) {
        return static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    sdl::PixelView view() {
        return {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                surface->pitch / 4};
    }
    sdl::PixelLayout layout() const {
        const SDL_PixelFormat& f = *surface->format;
        return {f.Rshift, f.Gshift, f.Bshift, false};
    }
    void sdlDraw(const TurnedQuad& quad, const SDL_Rect* clip) {
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderSetClipRect(renderer, clip);
        SDL_RenderGeometry(renderer, texture, quad.data(), 4, indices, 6);
        SDL_RenderFlush(renderer);
    }
};

// The texture over a w × h rectangle about (cx, cy), turned by `degrees`, clockwise from the
// top left, as the renderer gives it to SDL.
TurnedQuad turned(float cx, float cy, float w, float h, float degrees, SDL_Color colour) {
    const float a = degrees * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
    const float xs[4] = {-w / 2, w / 2, w / 2, -w / 2}, ys[4] = {-h / 2, -h / 2, h / 2, h / 2};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    TurnedQuad quad;
    for (int i = 0; i < 4; ++i)
        quad[i] = {
            {cx + xs[i] * cs - ys[i] * sn, cy + xs[i] * sn + ys[i] * cs}, colour, {us[i], vs[i]}};
    return quad;
}

TEST(TurnedCopies, DrawAgainAsSdlsTrianglesDraw) {
    struct Case {
        const char* what;
        TurnedQuad quad;
        SDL_Point moved;      // after it was kept, by whole pixels
        SDL_Rect clip;        // none when empty
        Uint8 keptAlpha = 0;  // the alpha it was kept at, when it fades after
    };
    const SDL_Color faded{255, 255, 255, 56}, opaque{255, 255, 255, 255}, tinted{250, 120, 30, 200};
    const Case cases[] = {
        {"a decoration", turned(48, 48, 50, 50, -18, faded), {0, 0}, {}},
        {"off whole pixels", turned(47.3f, 50.6f, 41.5f, 37.2f, 10, faded), {0, 0}, {}},
        {"opaque", turned(48, 48, 60, 30, 33, opaque), {0, 0}, {}},
        {"tinted", turned(40.8f, 52.1f, 44, 44, 171, tinted), {0, 0}, {}},
        {"moved", turned(40.5f, 44.25f, 50, 40, 14, faded), {7, -3}, {}},
        {"off the window", turned(8.4f, 90.7f, 50, 50, -12, tinted), {0, 0}, {}},
        {"clipped", turned(48, 48, 70, 50, 25, opaque), {0, 0}, {30, 20, 25, 40}},
        {"fading", turned(50.2f, 45.9f, 48, 52, -15, faded), {0, 0}, {}, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TurnedQuad there = c.quad;
        for (SDL_Vertex& v : there) {
            v.position.x += static_cast<float>(c.moved.x);
            v.position.y += static_cast<float>(c.moved.y);
        }
        const bool clipped = c.clip.w > 0;
        Window theirs, ours;
        theirs.sdlDraw(there, clipped ? &c.clip : nullptr);

        TurnedQuad kept = c.quad;
        if (c.keptAlpha)
            for (SDL_Vertex& v : kept) v.color.a = c.keptAlpha;
        sdl::TurnedCopies copies(ours.renderer);
        std::vector<uint32_t> elsewhere(kSize * kSize);
        const sdl::PixelView scratch{elsewhere.data(), kSize, kSize, kSize};
        const sdl::PixelRect all{0, 0, kSize, kSize};
        // Seen once it may be on its way: SDL draws it.
        EXPECT_FALSE(copies.draw(ours.texture, kept, scratch, ours.layout(), 0, 0, all));
        copies.endFrame();
        ASSERT_TRUE(copies.draw(ours.texture, kept, scratch, ours.layout(), 0, 0, all));
        const sdl::PixelRect clip =
            clipped ? sdl::PixelRect{c.clip.x, c.clip.y, c.clip.w, c.clip.h} : all;
        ASSERT_TRUE(copies.draw(ours.texture, there, ours.view(), ours.layout(), 0, 0, clip));

        int differ = 0, drawn = 0;
        Window ground;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                differ += ours.pixel(x, y) != theirs.pixel(x, y);
                drawn += theirs.pixel(x, y) != ground.pixel(x, y);
            }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(drawn, 200);
    }
}

}  // namespace
