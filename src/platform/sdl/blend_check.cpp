/*
 * Draws the same small test image twice, once through an SDL software renderer and once through
 * the project's own copy routines, and compares the resulting memory bit for bit. Each trial
 * builds its own surfaces and renderer and frees them again. The answer is worked out on the first
 * call and remembered for the rest of the run.
 */
#include "platform/sdl/blend_check.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/pixel_blend.h"

namespace sdl {
namespace {

// 32 × 32 gives 1024 pixels, so the 256 alphas each come up four times.
constexpr int kSide = 32;

// Every alpha, with colours and targets spread over their range.
uint32_t sourcePixel(int i) {
    // 37 is odd, so c also takes all 256 values. Pixel 1 has a = 1 and c = 37, giving 0x0125da7f.
    const auto a = static_cast<uint32_t>(i % 256), c = static_cast<uint32_t>(i * 37 % 256);
    return a << 24 | c << 16 | (255 - c) << 8 | (c ^ 0x5a);
}

uint32_t targetPixel(int i) {
    const auto c = static_cast<uint32_t>(i * 101 % 256);
    // The top byte stays zero, so an ARGB8888 target starts out fully transparent. Pixel 1 is
    // 0x00c0659a.
    return (c ^ 0xa5) << 16 | c << 8 | (255 - c);
}

// One copy of the source over the target by SDL and by ours, for the target's `format`.
bool sameCopy(Uint32 format, CopyMod mod, bool blend) {
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format);
    SDL_Renderer* renderer = theirs ? SDL_CreateSoftwareRenderer(theirs) : nullptr;
    SDL_Texture* texture = nullptr;
    // Stays false when a surface, renderer or texture cannot be made: a comparison that could not
    // run counts as a difference.
    bool same = false;
    if (source && ours && renderer) {
        for (int i = 0; i < kSide * kSide; ++i) {
            // One index runs through all rows because 32 pixels of 4 bytes leave no padding
            // between them; the memcmp below relies on the same.
            static_cast<uint32_t*>(source->pixels)[i] = sourcePixel(i);
            static_cast<uint32_t*>(theirs->pixels)[i] = targetPixel(i);
            static_cast<uint32_t*>(ours->pixels)[i] = targetPixel(i);
        }
        texture = SDL_CreateTextureFromSurface(renderer, source);
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, mod.rgb >> 16, (mod.rgb >> 8) & 0xff, mod.rgb & 0xff);
        SDL_SetTextureAlphaMod(texture, mod.alpha);
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // Source and target are the same size, so nothing is scaled and only the blending is
        // compared.
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        // SDL may queue the copy; without the flush the target could be compared before it is
        // drawn.
        SDL_RenderFlush(renderer);
        const PixelView to{static_cast<uint32_t*>(ours->pixels), kSide, kSide, ours->pitch / 4};
        const PixelView from{static_cast<uint32_t*>(source->pixels), kSide, kSide,
                             source->pitch / 4};
        // Both formats keep red, green and blue at bits 16, 8 and 0; only ARGB8888 has an alpha
        // mask.
        const PixelLayout layout{16, 8, 0, ours->format->Amask != 0};
        if (blend)
            blendCopy(to, 0, 0, from, mod, layout);
        else
            copyOpaque(to, 0, 0, from, layout);
        same = std::memcmp(theirs->pixels, ours->pixels, sizeof(uint32_t) * kSide * kSide) == 0;
        SDL_DestroyTexture(texture);
    }
    // The renderer draws into `theirs`, so it goes before that surface.
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(source);
    return same;
}

}  // namespace

bool copiesBlendAsSdl() {
    static const bool same = [] {
        // Six blended trials, two formats by three mods, then two plain ones; the first mismatch
        // ends the check.
        for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
            for (const CopyMod& mod : {CopyMod{}, CopyMod{0xffffff, 200}, CopyMod{0x40c0ff, 255}})
                if (!sameCopy(format, mod, true)) return false;
        return sameCopy(SDL_PIXELFORMAT_RGB888, {}, false) &&
               sameCopy(SDL_PIXELFORMAT_ARGB8888, {}, false);
    }();
    return same;
}

}  // namespace sdl
