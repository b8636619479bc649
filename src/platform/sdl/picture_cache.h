#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/asset_folder.h"
#include "platform/engine/log.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

// Textures of packaged pictures, each loaded from its PNG on first use and kept.
class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, engine::AssetFolder& assets, engine::Log& log);
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    ~PictureCache();

    // The texture of picture `name`; none, with one warning, when it cannot be loaded.
    SDL_Texture* texture(const std::string& name);
    // How many files were read so far (a cached picture is read once).
    size_t loads() const { return loads_; }

private:
    SDL_Renderer* renderer_;
    engine::AssetFolder& assets_;
    engine::Log& log_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
    size_t loads_ = 0;
};

}  // namespace sdl
