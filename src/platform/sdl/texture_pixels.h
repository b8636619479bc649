#pragma once

#include <SDL.h>

#include "platform/sdl/pixel_resample.h"

namespace sdl {

// A texture made from `surface`, as SDL_CreateTextureFromSurface() makes it; with the
// software renderer, one whose pixels can be read back (see TexturePixels), at no cost: that
// renderer keeps a texture's pixels in memory either way.
SDL_Texture* textureFrom(SDL_Renderer* renderer, SDL_Surface* surface);

// The ARGB8888 pixels of a texture made by textureFrom() for the software renderer, while
// this lives; none for any other.
class TexturePixels {
public:
    explicit TexturePixels(SDL_Texture* texture);
    ~TexturePixels();
    TexturePixels(const TexturePixels&) = delete;
    TexturePixels& operator=(const TexturePixels&) = delete;

    explicit operator bool() const { return view_.pixels != nullptr; }
    const PixelView& view() const { return view_; }

private:
    SDL_Texture* texture_ = nullptr;
    PixelView view_;
};

}  // namespace sdl
