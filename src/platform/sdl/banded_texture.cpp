/*
 * Fills a streaming texture from a canvas over repeated step() calls under the software renderer;
 * with other renderers, or an empty canvas, the constructor settles everything. The caller steps
 * until done(), then calls take(). A failure also ends as done, with no texture, so a stepping
 * loop still finishes.
 */
#include "platform/sdl/banded_texture.h"
#include "platform/sdl/texture_pixels.h"

#include <algorithm>
#include <utility>

namespace sdl {
namespace {

bool software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

BandedTexture::BandedTexture(SDL_Renderer* renderer, const PixelView& pixels) : pixels_(pixels) {
    // Also keeps a zero width from reaching the division in step().
    if (pixels.width <= 0 || pixels.height <= 0) {
        done_ = true;
        return;
    }
    if (software(renderer)) {
        // Streaming, as textureFrom() makes them, so that the pixels can be read back.
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, pixels.width, pixels.height);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        if (!texture_) done_ = true;
        return;
    }
    // The surface borrows the canvas's pixels; pitch counts pixels, so SDL gets it times 4, in
    // bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.pixels, pixels.width, pixels.height, 32, pixels.pitch * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) texture_ = textureFrom(renderer, surface);
    SDL_FreeSurface(surface);
    opaque_ = allOpaque(pixels);
    done_ = true;
}

BandedTexture::~BandedTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
}

long BandedTexture::step(long pixels) {
    if (done_) return 0;
    // 65536 pixels at a width of 1000 make 65 rows, fewer when fewer are left; a request smaller
    // than a row still copies one.
    const int rows =
        static_cast<int>(std::clamp<long>(pixels / pixels_.width, 1, pixels_.height - row_));
    const PixelView band{pixels_.pixels + static_cast<size_t>(row_) * pixels_.pitch, pixels_.width,
                         rows, pixels_.pitch};
    const SDL_Rect at{0, row_, pixels_.width, rows};
    if (SDL_UpdateTexture(texture_, &at, band.pixels, band.pitch * 4) != 0) {
        // Drops the half-filled texture, so that take() gives none.
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        done_ = true;
        return 1;
    }
    // One band that is not opaque settles it, and later bands are not scanned.
    if (opaque_) opaque_ = allOpaque(band);
    row_ += rows;
    done_ = row_ >= pixels_.height;
    // Read, and written into the texture.
    return 2L * rows * pixels_.width;
}

SDL_Texture* BandedTexture::take() {
    // Giving up the pointer keeps the destructor from destroying the caller's texture.
    return done_ ? std::exchange(texture_, nullptr) : nullptr;
}

}  // namespace sdl
