#pragma once

#include <SDL.h>

#include "platform/sdl/pixel_resample.h"

namespace sdl {

// A texture made from pixels a band of rows at a time, so that a large one can be spread over
// frames; the pixels stay where they are until done(). The texture is the one textureFrom()
// makes of them; made at once but for the software renderer.
class BandedTexture {
public:
    BandedTexture(SDL_Renderer* renderer, const PixelView& pixels);
    BandedTexture(const BandedTexture&) = delete;
    BandedTexture& operator=(const BandedTexture&) = delete;
    ~BandedTexture();

    bool done() const { return done_; }
    // Copies about `pixels` more pixels (at least a row); what it cost.
    long step(long pixels);
    // The texture once done (the caller's to destroy), none when it could not be made; and
    // whether every pixel is opaque.
    SDL_Texture* take();
    bool opaque() const { return opaque_; }

private:
    PixelView pixels_;
    SDL_Texture* texture_ = nullptr;
    int row_ = 0;
    bool opaque_ = true;
    bool done_ = false;
};

}  // namespace sdl
