#include "platform/sdl/baked_images.h"
#include "platform/sdl/unused_textures.h"

#include <algorithm>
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

// Rows a band of pieces spans, and the narrowest run worth a fill.
constexpr int kBandRows = 16;
constexpr int kLeastRun = 32;
// Smaller images are kept whole: their pieces would save little.
constexpr int kLeastPixels = 128 * 128;

SDL_Texture* textureOf(SDL_Renderer* renderer, const PixelView& image, const PixelRect& r) {
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
        image.pixels + static_cast<size_t>(r.y) * image.pitch + r.x, r.width, r.height, 32,
        image.pitch * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!part) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, part);
    SDL_FreeSurface(part);
    return texture;
}

// Columns [x0, x1) of rows [y0, y1), less the columns at either end with nothing to show.
PixelRect trimmed(const PixelView& image, int x0, int x1, int y0, int y1) {
    auto empty = [&](int x) {
        for (int y = y0; y < y1; ++y)
            if (image.pixels[static_cast<size_t>(y) * image.pitch + x] >> 24) return false;
        return true;
    };
    while (x0 < x1 && empty(x0)) ++x0;
    while (x1 > x0 && empty(x1 - 1)) --x1;
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void destroyTextures(BakedImage& image) {
    if (image.texture) SDL_DestroyTexture(image.texture);
    for (BakedPiece& p : image.pieces)
        if (p.texture) SDL_DestroyTexture(p.texture);
    image.texture = nullptr;
    image.pieces.clear();
}

std::vector<BakedPiece> solidPieces(SDL_Renderer* renderer, const PixelView& image) {
    if (image.width * image.height < kLeastPixels) return {};
    std::vector<PixelRect> kept;
    std::vector<BakedPiece> fills;
    long keptPixels = 0;
    for (int y0 = 0; y0 < image.height; y0 += kBandRows) {
        const int y1 = std::min(image.height, y0 + kBandRows);
        const uint32_t* top = image.pixels + static_cast<size_t>(y0) * image.pitch;
        // A column is solid when it is one opaque colour from the band's top to its foot.
        auto solid = [&](int x) {
            if ((top[x] >> 24) != 0xff) return false;
            for (int y = y0 + 1; y < y1; ++y)
                if (image.pixels[static_cast<size_t>(y) * image.pitch + x] != top[x]) return false;
            return true;
        };
        int best = 0, bestLength = 0;
        for (int x = 0; x < image.width;) {
            if (!solid(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width && top[x] == top[start] && solid(x)) ++x;
            if (x - start > bestLength) {
                best = start;
                bestLength = x - start;
            }
        }
        std::vector<PixelRect> band;
        if (bestLength >= kLeastRun) {
            band = {trimmed(image, 0, best, y0, y1),
                    trimmed(image, best + bestLength, image.width, y0, y1)};
            const uint32_t c = top[best];
            fills.push_back({nullptr,
                             {static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                              static_cast<Uint8>(c), 255},
                             {best, y0, bestLength, y1 - y0},
                             true});
        } else {
            band = {trimmed(image, 0, image.width, y0, y1)};
        }
        for (const PixelRect& r : band)
            if (r.width > 0) {
                kept.push_back(r);
                keptPixels += static_cast<long>(r.width) * r.height;
            }
    }
    if (keptPixels * 4 > static_cast<long>(image.width) * image.height * 3) return {};
    std::vector<BakedPiece> pieces;
    for (const PixelRect& r : kept) {
        SDL_Texture* texture = textureOf(renderer, image, r);
        if (!texture) {
            for (BakedPiece& p : pieces) SDL_DestroyTexture(p.texture);
            return {};
        }
        PixelView part{image.pixels + static_cast<size_t>(r.y) * image.pitch + r.x, r.width,
                       r.height, image.pitch};
        pieces.push_back({texture, {}, r, allOpaque(part)});
    }
    pieces.insert(pieces.end(), fills.begin(), fills.end());
    return pieces;
}

BakedImages::~BakedImages() {
    for (auto& [key, entry] : entries_) destroyTextures(entry);
}

const BakedImage* BakedImages::get(
    const std::string& name, const std::function<std::unique_ptr<PixelRows>(bool oneArea)>& pixels,
    const std::vector<BakedPart>& parts, int width, int height, SDL_Color tint, bool whole,
    const void* element) {
    if (width <= 0 || height <= 0) return nullptr;
    std::string key = name;
    key.push_back('\0');
    append(key, width);
    append(key, height);
    append(key, tint.r);
    append(key, tint.g);
    append(key, tint.b);
    append(key, whole);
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
            if (!whole) entry.pieces = solidPieces(renderer_, target);
            if (entry.pieces.empty())
                entry.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
            SDL_FreeSurface(canvas);
        }
        ++bakes_;
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    shown_.show(element, frame_, it->first);
    return it->second.texture || !it->second.pieces.empty() ? &it->second : nullptr;
}

void BakedImages::endFrame() {
    shown_.markUsed(entries_, frame_);
    ++frame_;
    if (frame_ % 60 == 0) dropUnusedTextures(entries_, frame_, kUnusedFrames);
}

}  // namespace sdl
