/*
 * Holds one entry per picture name, which may have a decode under way, whole pixels, a texture, or
 * a mark that reading failed. surface() and texture() get whole pixels through read(), while
 * rowsForBake() picks the cheapest source of rows for one bake. Each request goes through entry(),
 * whose running count of uses tells keepWithinBudget() what to let go first. The byte count covers
 * whole surfaces only, not textures or decodes under way.
 */
#include "platform/sdl/picture_cache.h"

#include <SDL.h>

#include "platform/sdl/png_file.h"

namespace sdl {
namespace {

size_t bytesOf(const SDL_Surface* s) {
    return static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
}

// Rows of a surface, which they keep while they are in use.
class SurfaceRows : public PixelRows {
public:
    // The extra reference lets the cache drop this picture while a bake still reads it:
    // SDL_FreeSurface() frees the pixels only when the last reference goes.
    explicit SurfaceRows(SDL_Surface* s) : surface_(s) { ++surface_->refcount; }
    ~SurfaceRows() override { SDL_FreeSurface(surface_); }
    SurfaceRows(const SurfaceRows&) = delete;
    SurfaceRows& operator=(const SurfaceRows&) = delete;
    int width() const override { return surface_->w; }
    int height() const override { return surface_->h; }
    // The pitch is in bytes, so the step to a row is made on a byte pointer. All rows are in
    // memory, so the row to keep from does not matter.
    const uint32_t* row(int y, int) override {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                 static_cast<size_t>(y) * surface_->pitch);
    }

private:
    SDL_Surface* surface_;
};

// Rows of a picture being decoded, which other bakes of it may read too.
class SharedRows : public PixelRows {
public:
    // Sharing the picture raises its use count above one, which stops keepWithinBudget() from
    // dropping a decode that a bake is reading.
    explicit SharedRows(std::shared_ptr<PngPicture> picture) : picture_(std::move(picture)) {}
    int width() const override { return picture_->width(); }
    int height() const override { return picture_->height(); }
    const uint32_t* row(int y, int keepFrom) override { return picture_->row(y, keepFrom); }
    bool readAhead(int y, int keepFrom, int most) override {
        return picture_->readAhead(y, keepFrom, most);
    }

private:
    std::shared_ptr<PngPicture> picture_;
};

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, engine::AssetFolder& assets, engine::Log& log)
    : renderer_(renderer), assets_(assets), log_(log) {}

// Textures are destroyed here, so the renderer must still exist.
PictureCache::~PictureCache() {
    for (auto& [name, e] : pictures_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.surface) SDL_FreeSurface(e.surface);
    }
}

PictureCache::Entry& PictureCache::entry(const std::string& name) {
    // Makes an empty entry for a new name. References to entries stay good as others are added,
    // since an unordered_map does not move its elements.
    Entry& e = pictures_[name];
    e.lastUsed = ++uses_;
    return e;
}

// A decode that failed is let go as well; if it yields no surface, the entry is back to having no
// pixels and read() tries the file afresh.
void PictureCache::keepDecoded(Entry& e) {
    if (!e.decoding || (!e.decoding->complete() && !e.decoding->failed())) return;
    e.surface = e.decoding->takeSurface();
    e.decoding.reset();
    if (!e.surface) return;
    keptBytes_ += bytesOf(e.surface);
    keepWithinBudget(e);
}

SDL_Surface* PictureCache::read(const std::string& name, Entry& e) {
    if (e.decoding) {
        const int rows = e.decoding->height();
        // Asks for all rows down to the last, so that a decode begun for bakes is finished instead
        // of the file being read again from the start.
        e.decoding->readAhead(rows - 1, 0, rows);
        keepDecoded(e);
    }
    if (e.surface || e.failed) return e.surface;
    ++loads_;
    std::string error = "not a packaged picture name";
    if (engine::safeResourceName(name)) e.surface = readPng(assets_.picturePath(name), error);
    if (!e.surface) {
        // Said once: a missing picture stays missing.
        e.failed = true;
        log_.warning("Cannot load picture " + name + ": " + error);
        return nullptr;
    }
    keptBytes_ += bytesOf(e.surface);
    keepWithinBudget(e);
    return e.surface;
}

void PictureCache::dropPixels(Entry& e) {
    if (!e.surface) return;
    // The size is taken off before the surface is freed, as it is read from the surface.
    keptBytes_ -= bytesOf(e.surface);
    SDL_FreeSurface(e.surface);
    e.surface = nullptr;
}

void PictureCache::keepWithinBudget(const Entry& keep) {
    // A picture decoded a part at a time that no bake reads now is kept a while, for the
    // next part cut from it (the pieces of a sliding picture are baked one after another).
    for (auto& [name, e] : pictures_)
        if (&e != &keep && e.decoding && e.decoding.use_count() == 1 &&
            e.lastUsed + kDecodingUses < uses_)
            e.decoding.reset();
    // The least recently used pixels go first, but never those of `keep`, which the caller is
    // about to use. A single picture above the limit therefore stays: 400 by 400 pixels take at
    // least 640000 bytes against 524288.
    while (keptBytes_ > kKeptBytes) {
        Entry* oldest = nullptr;
        for (auto& [name, e] : pictures_)
            if (e.surface && &e != &keep && (!oldest || e.lastUsed < oldest->lastUsed)) oldest = &e;
        if (!oldest) return;
        dropPixels(*oldest);
    }
}

SDL_Surface* PictureCache::surface(const std::string& name) {
    Entry& e = entry(name);
    return read(name, e);
}

std::unique_ptr<PixelRows> PictureCache::rowsForBake(const std::string& name, bool oneArea) {
    Entry& e = entry(name);
    const bool first = e.bakes++ == 0;
    keepDecoded(e);
    const bool file = !e.surface && !e.failed && engine::safeResourceName(name);
    // Reads the file for this bake alone and stores nothing in the entry. If it cannot be opened,
    // the ways below are tried, ending in read(), which gives the warning.
    if (file && first && oneArea) {
        auto rows = std::make_unique<PngRows>();
        std::string error;
        if (rows->open(assets_.picturePath(name), error)) {
            ++loads_;
            return rows;
        }
    }
    if (file && !e.decoding) {
        auto picture = std::make_shared<PngPicture>();
        std::string error;
        if (picture->open(assets_.picturePath(name), error)) {
            ++loads_;
            e.decoding = std::move(picture);
            // Lets go of idle decodes now that one more is held; the new one is spared as `keep`.
            keepWithinBudget(e);
        }
    }
    if (e.decoding) return std::make_unique<SharedRows>(e.decoding);
    SDL_Surface* s = read(name, e);
    if (!s) return nullptr;
    return std::make_unique<SurfaceRows>(s);
}

SDL_Texture* PictureCache::texture(const std::string& name) {
    Entry& e = entry(name);
    if (e.texture || e.failed) return e.texture;
    if (SDL_Surface* pixels = read(name, e)) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        }
        // Dropped even when no texture could be made. Since that does not mark the entry as
        // failed, the next call reads the picture again.
        dropPixels(e);
    }
    return e.texture;
}

}  // namespace sdl
