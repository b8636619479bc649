/*
 * Makes textures from surfaces and lends out their pixels. For an ARGB8888 surface on the software
 * renderer textureFrom() makes a streaming texture, the kind that TexturePixels can lock; the lock
 * then lasts as long as that object.
 */
#include "platform/sdl/texture_pixels.h"

namespace sdl {

SDL_Texture* textureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!software || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return SDL_CreateTextureFromSurface(renderer, surface);
    // Streaming, so that the pixels can be locked; the software renderer draws such a texture
    // exactly as the static one SDL_CreateTextureFromSurface() would make.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

TexturePixels::TexturePixels(SDL_Texture* texture) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    // Leaving early keeps `view_` empty, so the object tests false and the destructor has nothing
    // to unlock.
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
        return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    texture_ = texture;
    // SDL gives the pitch in bytes, the view counts it in pixels: 400 bytes are 100 pixels.
    view_ = {static_cast<uint32_t*>(pixels), w, h, pitch / 4};
}

TexturePixels::~TexturePixels() {
    if (texture_) SDL_UnlockTexture(texture_);
}

}  // namespace sdl
