#include "platform/sdl/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

namespace sdl {

PictureCache::PictureCache(SDL_Renderer* renderer, engine::AssetFolder& assets, engine::Log& log)
    : renderer_(renderer), assets_(assets), log_(log) {}

PictureCache::~PictureCache() {
    for (auto& [name, e] : pictures_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.surface) SDL_FreeSurface(e.surface);
    }
}

PictureCache::Entry& PictureCache::entry(const std::string& name) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    Entry e;
    ++loads_;
    if (engine::safeResourceName(name)) {
        std::string path = assets_.picturePath(name).string();
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            // The window's own order of channels: copies need no swizzling.
            e.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    if (!e.surface) log_.warning("Cannot load picture " + name + ": " + SDL_GetError());
    return pictures_.emplace(name, e).first->second;
}

SDL_Surface* PictureCache::surface(const std::string& name) {
    return entry(name).surface;
}

SDL_Texture* PictureCache::texture(const std::string& name) {
    Entry& e = entry(name);
    if (!e.texture && e.surface) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, e.surface);
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        }
    }
    return e.texture;
}

}  // namespace sdl
