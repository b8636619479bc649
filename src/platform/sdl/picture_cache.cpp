#include "platform/sdl/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

namespace sdl {

PictureCache::PictureCache(SDL_Renderer* renderer, engine::AssetFolder& assets, engine::Log& log)
    : renderer_(renderer), assets_(assets), log_(log) {}

PictureCache::~PictureCache() {
    for (auto& [name, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* PictureCache::texture(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    ++loads_;
    if (engine::safeResourceName(name)) {
        std::string path = assets_.picturePath(name).string();
        if (SDL_Surface* surface = IMG_Load(path.c_str())) {
            texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        log_.warning("Cannot load picture " + name + ": " + SDL_GetError());
    }
    textures_.emplace(name, texture);
    return texture;
}

}  // namespace sdl
