#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/asset_folder.h"
#include "platform/engine/log.h"
#include "platform/sdl/pixel_resample.h"

namespace sdl {
class PngPicture;
}
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sdl {

// Packaged pictures, each read from its PNG when first asked for: the pixels (ARGB8888) and,
// when asked for, a texture made from them. Pixels are what a baked picture is scaled from, so
// only the most recently used are kept, up to kKeptBytes; a texture keeps no pixels beside it.
class PictureCache {
public:
    static constexpr size_t kKeptBytes = 512u << 10;
    // A picture decoded in part is let go when others were asked for this many times since.
    static constexpr long kDecodingUses = 32;

    PictureCache(SDL_Renderer* renderer, engine::AssetFolder& assets, engine::Log& log);
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    ~PictureCache();

    // The pixels of picture `name`, valid until the next call; none, with one warning, when it
    // cannot be read.
    SDL_Surface* surface(const std::string& name);
    // The pixels of picture `name` for one bake, asked for from the top down when `oneArea`:
    // those kept, or, the first time a picture is baked so, its file read only as far as the
    // bake needs, so that a picture shown at one size is never held whole. From its second bake
    // on a picture is read whole and kept, as it is being shown at other sizes: decoded as far
    // as the bakes reading it have asked, which they may do a few rows at a time. None when it
    // cannot be read.
    std::unique_ptr<PixelRows> rowsForBake(const std::string& name, bool oneArea);
    // The file picture `name` is read from; empty for a name that is not a packaged picture's.
    std::filesystem::path fileOf(const std::string& name) const {
        return engine::safeResourceName(name) ? assets_.picturePath(name) : std::filesystem::path{};
    }
    // A texture of picture `name`; none when it cannot be read.
    SDL_Texture* texture(const std::string& name);
    // How many files were read so far.
    size_t loads() const { return loads_; }

private:
    struct Entry {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        bool failed = false;
        long lastUsed = 0;
        int bakes = 0;
        std::shared_ptr<PngPicture> decoding;  // read whole a part at a time, not yet all
    };
    // Keeps the pixels of a picture decoded a part at a time once they are all there.
    void keepDecoded(Entry& e);
    Entry& entry(const std::string& name);
    SDL_Surface* read(const std::string& name, Entry& e);
    void dropPixels(Entry& e);
    void keepWithinBudget(const Entry& keep);

    SDL_Renderer* renderer_;
    engine::AssetFolder& assets_;
    engine::Log& log_;
    std::unordered_map<std::string, Entry> pictures_;
    size_t loads_ = 0;
    size_t keptBytes_ = 0;
    long uses_ = 0;
};

}  // namespace sdl
