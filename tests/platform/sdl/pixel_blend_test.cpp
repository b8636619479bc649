// A translucent fill done on the frame's pixels must give exactly the pixels SDL's software
// renderer gives, or a frame would change with the way it is drawn.
#include "platform/sdl/pixel_blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Every value of each byte in one 256 × 256 surface, the fourth byte too.
SDL_Surface* everyValue(Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
                static_cast<uint32_t>(x | y << 8 | (x ^ y) << 16 | ((x + y) & 0xff) << 24);
    return s;
}

std::vector<uint32_t> pixelsOf(SDL_Surface* s) {
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * s->w],
                    static_cast<char*>(s->pixels) + static_cast<size_t>(y) * s->pitch, s->w * 4u);
    return out;
}

// Differing pixels between SDL's fill of `rect` with `rgba` and ours, on every value.
size_t differences(Uint32 format, uint32_t rgba, SDL_Rect rect) {
    SDL_Surface* theirs = everyValue(format);
    SDL_Surface* ours = everyValue(format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff,
                           rgba & 0xff);
    SDL_RenderFillRect(renderer, &rect);
    SDL_RenderFlush(renderer);
    const SDL_PixelFormat& f = *ours->format;
    sdl::blendFill({static_cast<uint32_t*>(ours->pixels), ours->w, ours->h, ours->pitch / 4},
                   {rect.x, rect.y, rect.w, rect.h}, rgba,
                   {f.Rshift, f.Gshift, f.Bshift, f.Amask != 0});
    const auto a = pixelsOf(theirs), b = pixelsOf(ours);
    size_t differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(ours);
    return differ;
}

TEST(PixelBlend, EveryAlphaGivesSdlsPixels) {
    // With the machine's widest vectors and with those every machine has.
    for (bool wide : {true, false}) {
        sdl::useWideVectors(wide);
        for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
            for (uint32_t a = 1; a < 255; ++a) {
                SCOPED_TRACE(SDL_GetPixelFormatName(format) + std::string(" alpha ") +
                             std::to_string(a) + (wide ? " wide" : " narrow"));
                ASSERT_EQ(differences(format, 0x3a246800u | a, {0, 0, 256, 256}), 0u);
            }
    }
    sdl::useWideVectors(true);
}

TEST(PixelBlend, ColoursFormatsAndEdgesGiveSdlsPixels) {
    // A rectangle of odd width, so that pixels past the last whole group are blended too, and
    // every pixel outside it is left as it was.
    const SDL_Rect odd{3, 5, 250, 201};
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888,
                          SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_XBGR8888})
        for (uint32_t rgba : {0xffffffebu, 0x000000aau, 0xff000080u, 0x12fe7f01u, 0x8080fffeu})
            for (bool wide : {true, false}) {
                sdl::useWideVectors(wide);
                SCOPED_TRACE(SDL_GetPixelFormatName(format) + std::string(" ") +
                             std::to_string(rgba) + (wide ? " wide" : " narrow"));
                EXPECT_EQ(differences(format, rgba, odd), 0u);
                EXPECT_EQ(differences(format, rgba, {0, 0, 1, 1}), 0u);
            }
    sdl::useWideVectors(true);
}

}  // namespace
