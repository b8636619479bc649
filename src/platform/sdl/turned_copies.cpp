/*
 * Blends turned quads from texels kept in memory instead of having SDL rasterise them each time.
 * The first draw() of a quad just records its shape and returns false; the next has rasterise()
 * fetch the texels through a temporary render target, and prepare() works them into per-pixel
 * terms for one colour and pixel layout. Later draws run the blending loop alone until the colour
 * or layout changes. endFrame() advances the frame count by which unused quads are dropped, so it
 * belongs once at the end of each frame.
 */
#include "platform/sdl/turned_copies.h"

#include <algorithm>
#include <cstring>

namespace sdl {
namespace {

// A quad last drawn in frame 10 is dropped by the endFrame() that brings the count to 131.
constexpr long kUnusedFrames = 120;

// Four pixels' bytes, and the same widened to 16 bits, where a byte times a byte fits.
typedef uint8_t Bytes __attribute__((vector_size(16)));
typedef uint16_t Words __attribute__((vector_size(32)));

bool sameColour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameLayout(const PixelLayout& a, const PixelLayout& b) {
    return a.redShift == b.redShift && a.greenShift == b.greenShift && a.blueShift == b.blueShift &&
           a.alpha == b.alpha;
}

// x / 255 rounded down, for any product of two bytes.
constexpr uint32_t over255(uint32_t x) {
    // Gives 0 for 254, 1 for 255 and 255 for 65025. The largest sum inside, 65025 + 1 + 254 =
    // 65280, still fits 16 bits, which the vector form of this in draw() relies on.
    return (x + 1 + (x >> 8)) >> 8;
}

// SDL's software renderer takes a vertex to the whole pixel its position truncates to.
int whole(float v) {
    return static_cast<int>(v);
}

}  // namespace

// Each false return comes before the first write to `target`, so the caller can draw the whole
// quad itself without blending anything twice.
bool TurnedCopies::draw(SDL_Texture* texture, const TurnedQuad& quad, const PixelView& target,
                        const PixelLayout& layout, int left, int top, const PixelRect& clip) {
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return false;
    int x0 = whole(quad[0].position.x), y0 = whole(quad[0].position.y), x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : quad) {
        x0 = std::min(x0, whole(v.position.x));
        y0 = std::min(y0, whole(v.position.y));
        x1 = std::max(x1, whole(v.position.x));
        y1 = std::max(y1, whole(v.position.y));
    }
    // Corners are taken relative to the quad's bounds, so a picture moved by whole pixels still
    // finds its texels. The colour is left out of the key, so a fade reuses them too.
    Key key;
    for (int i = 0; i < 4; ++i) {
        key.corners[2 * i] = whole(quad[i].position.x) - x0;
        key.corners[2 * i + 1] = whole(quad[i].position.y) - y0;
        key.texels[2 * i] = whole(quad[i].tex_coord.x * static_cast<float>(w));
        key.texels[2 * i + 1] = whole(quad[i].tex_coord.y * static_cast<float>(h));
    }

    auto found = textures_.find(texture);
    // The map is keyed by address, which a new texture may share with a freed one. A new texture's
    // user data is null until it is set below, so the mismatch discards the old texture's quads.
    // Other code must therefore leave the user data of these textures alone.
    if (found != textures_.end() && SDL_GetTextureUserData(texture) != found->second.get()) {
        textures_.erase(found);
        found = textures_.end();
    }
    if (found == textures_.end()) {
        found = textures_.emplace(texture, std::make_unique<OfTexture>()).first;
        SDL_SetTextureUserData(texture, found->second.get());
    }
    std::vector<Kept>& quads = found->second->quads;
    auto kept =
        std::find_if(quads.begin(), quads.end(), [&](const Kept& k) { return k.key == key; });
    // Both bounding corners count as covered, hence the + 1 in the size: corners at x 3 and 7 make
    // a width of 5.
    if (kept == quads.end()) {
        // Seen once: it may be on its way somewhere (turning, moving by parts of a pixel).
        quads.push_back({key, x1 - x0 + 1, y1 - y0 + 1, {}, frame_});
        return false;
    }
    kept->lastUsed = frame_;
    // Empty texels mean not rasterised yet. A failed attempt leaves them empty, so the next draw
    // tries again.
    if (kept->texels.empty() && !rasterise(texture, quad, *kept)) return false;

    // The first corner's colour stands for the whole quad.
    const SDL_Color c = quad[0].color;
    if (!kept->blend || !sameColour(kept->blend->colour, c) ||
        !sameLayout(kept->blend->layout, layout))
        prepare(*kept, c, layout, kept->blend);
    const Blend& blend = *kept->blend;
    // The four byte shifts 0, 8, 16 and 24 add up to 48, so what the three colours leave is the
    // fourth byte's: with 16, 8 and 0 it is 24.
    const int fourth = 48 - layout.redShift - layout.greenShift - layout.blueShift;
    // Without alpha the fourth byte is left zero, as SDL leaves it.
    const uint32_t used = layout.alpha ? 0xffffffffu : ~(0xffu << fourth);
    Bytes mask;
    for (int i = 0; i < 16; ++i) mask[i] = static_cast<uint8_t>(used >> (8 * (i % 4)));
    const int originX = left + x0, originY = top + y0;
    const int fromY = std::max(clip.y, originY),
              toY = std::min(clip.y + clip.height, originY + kept->height);
    for (int y = fromY; y < toY; ++y) {
        const int row = y - originY;
        const auto [first, end] = blend.spans[row];
        const int fromX = std::max(clip.x, originX + first),
                  toX = std::min(clip.x + clip.width, originX + end);
        const size_t at = static_cast<size_t>(row) * kept->width - originX;
        const uint32_t* adds = blend.adds.data() + at;
        const uint32_t* keeps = blend.keeps.data() + at;
        uint32_t* dst = target.pixels + static_cast<size_t>(y) * target.pitch;
        int x = fromX;
        // Four pixels a turn, with the rest left to the loop below: a span of 10 takes two turns
        // here and two single pixels there. Both loops must compute the same result, or the right
        // end of a row would differ.
        for (; x + 4 <= toX; x += 4) {
            Bytes d, k, a;
            // Copied through memcpy because a span may start at a pixel that is not aligned to 16
            // bytes.
            std::memcpy(&d, dst + x, sizeof d);
            std::memcpy(&k, keeps + x, sizeof k);
            std::memcpy(&a, adds + x, sizeof a);
            Words w = __builtin_convertvector(d, Words) * __builtin_convertvector(k, Words);
            // The sum stays within a byte: what is kept is at most 255 - alpha and what is added
            // at most alpha, so narrowing it back loses nothing.
            w = ((w + 1 + (w >> 8)) >> 8) + __builtin_convertvector(a, Words);
            d = __builtin_convertvector(w, Bytes) & mask;
            std::memcpy(dst + x, &d, sizeof d);
        }
        for (; x < toX; ++x) {
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8)
                out |= (over255(((dst[x] >> shift) & 0xff) * ((keeps[x] >> shift) & 0xff)) +
                        ((adds[x] >> shift) & 0xff))
                       << shift;
            dst[x] = out & used;
        }
    }
    return true;
}

void TurnedCopies::prepare(const Kept& kept, SDL_Color c, const PixelLayout& layout,
                           std::unique_ptr<Blend>& blend) {
    // A quad fading in or out has a new colour in every frame: the blend it had is made over,
    // not freed and allocated again.
    if (!blend) blend = std::make_unique<Blend>();
    blend->colour = c;
    blend->layout = layout;
    const size_t size = kept.texels.size();
    blend->adds.resize(size);
    blend->keeps.resize(size);
    const int fourth = 48 - layout.redShift - layout.greenShift - layout.blueShift;
    for (size_t i = 0; i < size; ++i) {
        // SDL's blend: the texel tinted and faded, scaled by its alpha, over what is there.
        const uint32_t t = kept.texels[i];
        // With texel alpha 128, full colour alpha, red 200 and tint 128, red becomes 100 and then
        // adds 50, while 127 is kept. Over a red of 80 that gives 39 + 50 = 89. Each product is
        // rounded down separately, so merging the steps could change the result.
        const uint32_t a = over255((t >> 24) * c.a), keep = 255 - a;
        const uint32_t r = over255(over255(((t >> 16) & 0xff) * c.r) * a);
        const uint32_t g = over255(over255(((t >> 8) & 0xff) * c.g) * a);
        const uint32_t b = over255(over255((t & 0xff) * c.b) * a);
        blend->adds[i] = r << layout.redShift | g << layout.greenShift | b << layout.blueShift |
                         (layout.alpha ? a << fourth : 0);
        blend->keeps[i] = keep << layout.redShift | keep << layout.greenShift |
                          keep << layout.blueShift | (layout.alpha ? keep << fourth : 0);
    }
    // Clear texels leave the pixels under them as they are: each row from its first texel that
    // is not to its last.
    blend->spans.resize(static_cast<size_t>(kept.height));
    for (int y = 0; y < kept.height; ++y) {
        const uint32_t* row = kept.texels.data() + static_cast<size_t>(y) * kept.width;
        // In a wholly clear row `first` runs up to the width, which leaves an empty span that
        // draw() passes over. Clear texels between others stay in the span; they add 0 and keep
        // 255.
        int first = 0, end = kept.width;
        while (first < end && row[first] >> 24 == 0) ++first;
        while (end > first && row[end - 1] >> 24 == 0) --end;
        blend->spans[y] = {first, end};
    }
}

bool TurnedCopies::rasterise(SDL_Texture* texture, const TurnedQuad& quad, Kept& kept) {
    // The target is set back to none at the end, so one already bound would be lost.
    if (SDL_GetRenderTarget(renderer_)) return false;
    SDL_Texture* canvas = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, kept.width, kept.height);
    if (!canvas) return false;
    // The renderer's draw state and the texture's blend mode are shared with other drawing, so
    // they are saved here and put back below.
    Uint8 r, g, b, a;
    SDL_BlendMode drawMode, textureMode;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
    SDL_GetTextureBlendMode(texture, &textureMode);
    bool done = SDL_SetRenderTarget(renderer_, canvas) == 0;
    if (done) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // Pixels the triangles miss must read back with zero alpha, as prepare() finds the ends of
        // each row by it.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // The same triangles on the same whole pixels, copying the texels they pick untinted.
        TurnedQuad plain = quad;
        for (int i = 0; i < 4; ++i) {
            plain[i].position = {static_cast<float>(kept.key.corners[2 * i]),
                                 static_cast<float>(kept.key.corners[2 * i + 1])};
            plain[i].color = {255, 255, 255, 255};
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        // Without blending, the texel's own alpha reaches the canvas unchanged, for prepare() to
        // apply later.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        kept.texels.assign(static_cast<size_t>(kept.width) * kept.height, 0);
        // The pixels are read from the current target, so this must happen before the canvas is
        // unbound.
        done = SDL_RenderGeometry(renderer_, texture, plain.data(), 4, indices, 6) == 0 &&
               SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                    kept.texels.data(), kept.width * 4) == 0;
        SDL_SetTextureBlendMode(texture, textureMode);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer_, drawMode);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_DestroyTexture(canvas);
    // Half-made texels would pass for finished ones in draw(), which tests just for emptiness.
    if (!done) kept.texels.clear();
    return done;
}

void TurnedCopies::endFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        std::erase_if(it->second->quads,
                      [&](const Kept& k) { return frame_ - k.lastUsed > kUnusedFrames; });
        if (it->second->quads.empty()) {
            // Its texture may be gone: only a texture being drawn is asked for its user data.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
