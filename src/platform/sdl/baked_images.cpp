#include "platform/sdl/baked_images.h"
#include "platform/sdl/unused_textures.h"

#include <cstring>

namespace sdl {
namespace {

template <class T>
void append(std::string& key, const T& value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}

PixelView viewOf(SDL_Surface* s) {
    return {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

}  // namespace

BakedImages::~BakedImages() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

const BakedImage* BakedImages::get(
    const std::string& name, const std::function<std::unique_ptr<PixelRows>(bool oneArea)>& pixels,
    const std::vector<BakedPart>& parts, int width, int height, SDL_Color tint,
    const void* element) {
    if (width <= 0 || height <= 0) return nullptr;
    std::string key = name;
    key.push_back('\0');
    append(key, width);
    append(key, height);
    append(key, tint.r);
    append(key, tint.g);
    append(key, tint.b);
    for (const BakedPart& p : parts) {
        append(key, p.from);
        append(key, p.to);
    }
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        BakedImage entry;
        std::unique_ptr<PixelRows> source = pixels(parts.size() == 1);
        if (!source) return nullptr;
        SDL_Surface* canvas =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (canvas) {
            SDL_FillRect(canvas, nullptr, 0x00ffffffu);
            PixelView target = viewOf(canvas);
            for (const BakedPart& p : parts) resample(*source, p.from, target, p.to);
            tintPixels(target, tint.r, tint.g, tint.b);
            entry.opaque = allOpaque(target);
            entry.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
            SDL_FreeSurface(canvas);
        }
        ++bakes_;
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    shown_.show(element, frame_, it->first);
    return it->second.texture ? &it->second : nullptr;
}

void BakedImages::endFrame() {
    shown_.markUsed(entries_, frame_);
    ++frame_;
    if (frame_ % 60 == 0) dropUnusedTextures(entries_, frame_, kUnusedFrames);
}

}  // namespace sdl
