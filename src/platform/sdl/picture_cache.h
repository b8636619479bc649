#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/asset_folder.h"
#include "platform/engine/log.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sdl {

// Packaged pictures, each read from its PNG on first use and kept: the pixels (ARGB8888) and,
// when asked for, a texture made from them.
class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, engine::AssetFolder& assets, engine::Log& log);
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    ~PictureCache();

    // The pixels of picture `name`; none, with one warning, when it cannot be read.
    SDL_Surface* surface(const std::string& name);
    // A texture of picture `name`; none when it cannot be read.
    SDL_Texture* texture(const std::string& name);
    // How many files were read so far (a cached picture is read once).
    size_t loads() const { return loads_; }

private:
    struct Entry {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
    };
    Entry& entry(const std::string& name);

    SDL_Renderer* renderer_;
    engine::AssetFolder& assets_;
    engine::Log& log_;
    std::unordered_map<std::string, Entry> pictures_;
    size_t loads_ = 0;
};

}  // namespace sdl
