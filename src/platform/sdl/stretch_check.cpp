/*
 * Draws small pictures twice, through SDL's software renderer and through StretchedCopies, and
 * reports whether the two frames end up identical. copiesStretchAsSdl() runs sameCopy() over a set
 * of formats, rectangles and mods, stops at the first mismatch and keeps the answer in a
 * function-local static. A surface, renderer or texture that cannot be made counts as a mismatch.
 */
#include "platform/sdl/stretch_check.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/stretched_copy.h"
#include "platform/sdl/texture_pixels.h"

namespace sdl {
namespace {

constexpr int kSide = 48;

// Pixels spread over every channel's range, alphas 0 and 255 among them.
uint32_t pixel(uint32_t i) {
    // The product wraps modulo 2^32, and the shift mixes high bits into low ones, so neighbouring
    // pixels differ widely. The same index gives the same pixel on each run.
    i = i * 2654435761u;
    return i ^ (i >> 13);
}

// One copy of a `width` × `height` picture stretched over `to` by SDL and by ours, onto a
// frame of `format` clipped to `clip`.
bool sameCopy(Uint32 format, int width, int height, const SDL_Rect& to, const SDL_Rect& clip,
              CopyMod mod, bool blend) {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format);
    SDL_Renderer* renderer = theirs ? SDL_CreateSoftwareRenderer(theirs) : nullptr;
    SDL_Texture* texture = nullptr;
    bool same = false;
    if (picture && ours && renderer) {
        for (int i = 0; i < width * height; ++i)
            static_cast<uint32_t*>(picture->pixels)[i] = pixel(static_cast<uint32_t>(i));
        // Both frames start with the same contents, because blending reads what is already there.
        // The offset keeps them from repeating the picture's own pixels, and a format without
        // alpha gets a zero top byte.
        for (int i = 0; i < kSide * kSide; ++i)
            static_cast<uint32_t*>(theirs->pixels)[i] = static_cast<uint32_t*>(ours->pixels)[i] =
                pixel(static_cast<uint32_t>(i) + 99991u) & (ours->format->Amask ? ~0u : 0xffffffu);
        texture = textureFrom(renderer, picture);
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, mod.rgb >> 16, (mod.rgb >> 8) & 0xff, mod.rgb & 0xff);
        SDL_SetTextureAlphaMod(texture, mod.alpha);
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_RenderCopy(renderer, texture, nullptr, &to);
        // SDL may only queue the copy until now; without the flush the comparison could read a
        // frame not yet drawn on.
        SDL_RenderFlush(renderer);
        TexturePixels source(texture);
        StretchedCopies copies;
        const PixelView frame{static_cast<uint32_t*>(ours->pixels), kSide, kSide, ours->pitch / 4};
        const PixelLayout layout{16, 8, 0, ours->format->Amask != 0};
        // One memcmp() covers the frame because a row is 48 × 4 = 192 bytes with no padding. It
        // takes in the top byte too, even for the format without alpha.
        same = source &&
               copies.copy(frame, {clip.x, clip.y, clip.w, clip.h}, layout, source.view(),
                           {to.x, to.y, to.w, to.h}, mod, blend) &&
               std::memcmp(theirs->pixels, ours->pixels, sizeof(uint32_t) * kSide * kSide) == 0;
        SDL_DestroyTexture(texture);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(picture);
    return same;
}

}  // namespace

bool copiesStretchAsSdl() {
    static const bool same = [] {
        const SDL_Rect all{0, 0, kSide, kSide}, part{5, 7, 30, 33};
        for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
            for (const CopyMod& mod : {CopyMod{}, CopyMod{0xffffff, 200}, CopyMod{0x40c0ff, 255}})
                // Enlarged and cut by the clip, shrunk, and reaching past the frame's edge.
                if (!sameCopy(format, 13, 9, {2, 3, 40, 37}, part, mod, true) ||
                    !sameCopy(format, 37, 29, {4, 6, 21, 17}, all, mod, true) ||
                    !sameCopy(format, 11, 15, {-5, 30, 25, 31}, all, mod, true))
                    return false;
        return sameCopy(SDL_PIXELFORMAT_RGB888, 13, 9, {2, 3, 40, 37}, part, {}, false) &&
               sameCopy(SDL_PIXELFORMAT_ARGB8888, 11, 15, {-5, 30, 25, 31}, all, {}, false);
    }();
    return same;
}

}  // namespace sdl
