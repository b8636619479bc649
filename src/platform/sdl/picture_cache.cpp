#include "platform/sdl/picture_cache.h"

#include <SDL.h>

#include "platform/sdl/png_file.h"

namespace sdl {
namespace {

size_t bytesOf(const SDL_Surface* s) {
    return static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, engine::AssetFolder& assets, engine::Log& log)
    : renderer_(renderer), assets_(assets), log_(log) {}

PictureCache::~PictureCache() {
    for (auto& [name, e] : pictures_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.surface) SDL_FreeSurface(e.surface);
    }
}

PictureCache::Entry& PictureCache::entry(const std::string& name) {
    Entry& e = pictures_[name];
    e.lastUsed = ++uses_;
    return e;
}

SDL_Surface* PictureCache::read(const std::string& name, Entry& e) {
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
    keptBytes_ -= bytesOf(e.surface);
    SDL_FreeSurface(e.surface);
    e.surface = nullptr;
}

void PictureCache::keepWithinBudget(const Entry& keep) {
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
    if (!e.surface && !e.failed && first && oneArea && engine::safeResourceName(name)) {
        auto rows = std::make_unique<PngRows>();
        std::string error;
        if (rows->open(assets_.picturePath(name), error)) {
            ++loads_;
            return rows;
        }
    }
    SDL_Surface* s = read(name, e);
    if (!s) return nullptr;
    return std::make_unique<ViewRows>(
        PixelView{static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4});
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
        dropPixels(e);
    }
    return e.texture;
}

}  // namespace sdl
