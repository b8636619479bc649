// A copy blended on the frame's pixels must give exactly the pixels SDL's software renderer
// gives for the same copy, in each of the ways SDL blends one, or a frame would change with
// the way it is drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/blend_check.h"
#include "platform/sdl/pixel_blend.h"
#include "platform/sdl/texture_pixels.h"

namespace {

struct Surface {
    SDL_Surface* s;
    explicit Surface(Uint32 format, int w, int h)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    uint32_t& at(int x, int y) { return static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x]; }
    sdl::PixelView view() const {
        return {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
    }
};

// Random pixels, with alphas 0 and 255 and every channel's ends among them often.
uint32_t randomPixel(std::mt19937& rng) {
    auto byte = [&] {
        const uint32_t pick = rng() % 8;
        return pick == 0 ? 0u : pick == 1 ? 255u : rng() & 0xff;
    };
    return byte() << 24 | byte() << 16 | byte() << 8 | byte();
}

struct Case {
    const char* name;
    Uint32 target;
    uint32_t rgb, alpha;
    bool blend = true;
};

// Pixels that differ between SDL's copy of a random texture over random pixels and ours. The
// texture lies partly outside the target, so that the clipped copy starts inside it, and its
// width leaves some pixels past the last group of four.
size_t differences(const Case& c) {
    constexpr int kWidth = 67, kHeight = 41, kTarget = 96;
    std::mt19937 rng(7);
    Surface theirs(c.target, kTarget, kTarget), ours(c.target, kTarget, kTarget);
    for (int y = 0; y < kTarget; ++y)
        for (int x = 0; x < kTarget; ++x) theirs.at(x, y) = ours.at(x, y) = randomPixel(rng);
    Surface picture(SDL_PIXELFORMAT_ARGB8888, kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // A clear stretch, as between a label's words, where whole groups are clear.
            const uint32_t p = randomPixel(rng);
            picture.at(x, y) = x >= 20 && x < 40 ? p & 0xffffff : p;
        }

    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs.s);
    SDL_Texture* texture = sdl::textureFrom(renderer, picture.s);
    SDL_SetTextureColorMod(texture, c.rgb >> 16, (c.rgb >> 8) & 0xff, c.rgb & 0xff);
    SDL_SetTextureAlphaMod(texture, c.alpha);
    SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect at{-5, 60, kWidth, kHeight};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_RenderFlush(renderer);

    {
        sdl::TexturePixels pixels(texture);
        EXPECT_TRUE(pixels);
        sdl::PixelView from = pixels.view();
        from.pixels += 5;
        from.width -= 5;
        from.height = kTarget - at.y;
        const SDL_PixelFormat& f = *ours.s->format;
        const sdl::PixelLayout layout{f.Rshift, f.Gshift, f.Bshift, f.Amask != 0};
        EXPECT_TRUE(sdl::copiesOnto(layout));
        if (c.blend)
            sdl::blendCopy(ours.view(), 0, at.y, from, {c.rgb, c.alpha}, layout);
        else
            sdl::copyOpaque(ours.view(), 0, at.y, from, layout);
    }
    size_t differ = 0;
    for (int y = 0; y < kTarget; ++y)
        for (int x = 0; x < kTarget; ++x) differ += theirs.at(x, y) != ours.at(x, y);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return differ;
}

TEST(CopyBlend, EveryModGivesSdlsPixels) {
    const Case cases[] = {
        {"no mod", SDL_PIXELFORMAT_RGB888, 0xffffff, 255},
        {"no mod, alpha target", SDL_PIXELFORMAT_ARGB8888, 0xffffff, 255},
        {"alpha mod", SDL_PIXELFORMAT_RGB888, 0xffffff, 128},
        {"alpha mod 254", SDL_PIXELFORMAT_RGB888, 0xffffff, 254},
        {"alpha mod 1", SDL_PIXELFORMAT_RGB888, 0xffffff, 1},
        {"alpha mod 0", SDL_PIXELFORMAT_RGB888, 0xffffff, 0},
        {"alpha mod, alpha target", SDL_PIXELFORMAT_ARGB8888, 0xffffff, 77},
        {"colour mod", SDL_PIXELFORMAT_RGB888, 0x3a8012, 255},
        {"colour mod one channel", SDL_PIXELFORMAT_RGB888, 0xfffffe, 255},
        {"colour mod black, alpha target", SDL_PIXELFORMAT_ARGB8888, 0x000000, 255},
        {"colour and alpha mods", SDL_PIXELFORMAT_RGB888, 0x204060, 200},
        {"colour and alpha mods, alpha target", SDL_PIXELFORMAT_ARGB8888, 0xfe01ff, 3},
        {"plain copy", SDL_PIXELFORMAT_RGB888, 0xffffff, 255, false},
        {"plain copy, alpha target", SDL_PIXELFORMAT_ARGB8888, 0xffffff, 255, false},
    };
    // With the machine's widest vectors and with those every machine has.
    for (bool wide : {true, false}) {
        sdl::useWideVectors(wide);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (wide ? ", wide" : ", narrow"));
            EXPECT_EQ(differences(c), 0u);
        }
    }
    sdl::useWideVectors(true);
}

// Every source channel, alpha and target channel together, without a mod and with one: the
// arithmetic of each way is right for every byte, not only for those a random draw meets.
TEST(CopyBlend, EveryByteGivesSdlsPixels) {
    for (const sdl::CopyMod mod : {sdl::CopyMod{}, sdl::CopyMod{0xc0ffee, 250}}) {
        SCOPED_TRACE(mod.none() ? "no mod" : "a mod");
        Surface theirs(SDL_PIXELFORMAT_ARGB8888, 4096, 4096),
            ours(SDL_PIXELFORMAT_ARGB8888, 4096, 4096);
        Surface picture(SDL_PIXELFORMAT_ARGB8888, 4096, 4096);
        for (int y = 0; y < 4096; ++y)
            for (int x = 0; x < 4096; ++x) {
                const uint32_t i = static_cast<uint32_t>(y) * 4096 + x;
                const uint32_t s = i & 0xff, a = (i >> 8) & 0xff, d = i >> 16;
                picture.at(x, y) = a << 24 | s << 16 | (255 - s) << 8 | (s ^ 0x5a);
                theirs.at(x, y) = ours.at(x, y) =
                    (255 - d) << 24 | d << 16 | (d ^ 0xa5) << 8 | (255 - d);
            }
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs.s);
        SDL_Texture* texture = sdl::textureFrom(renderer, picture.s);
        SDL_SetTextureColorMod(texture, mod.rgb >> 16, (mod.rgb >> 8) & 0xff, mod.rgb & 0xff);
        SDL_SetTextureAlphaMod(texture, mod.alpha);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        sdl::blendCopy(ours.view(), 0, 0, picture.view(), mod, {16, 8, 0, true});
        EXPECT_EQ(std::memcmp(theirs.s->pixels, ours.s->pixels, 4096u * 4096 * 4), 0);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
    }
}

// The renderer checks this before it blends a copy itself; with this SDL it must hold, or
// every copy would go back to SDL's slower blitter unnoticed.
TEST(CopyBlend, ThisSdlBlendsAsOurs) {
    EXPECT_TRUE(sdl::copiesBlendAsSdl());
}

}  // namespace
