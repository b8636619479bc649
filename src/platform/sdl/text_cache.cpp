#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_pixels.h"
#include "platform/sdl/unused_textures.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace sdl {
namespace {

void appendInt(std::string& key, int value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, engine::Log& log) : renderer_(renderer), log_(log) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

bool TextCache::openFonts(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    std::string error;
    if (!regular_.open(regular, error)) {
        log_.error("Cannot open font " + regular.string() + ": " + error);
        return false;
    }
    if (bold.empty() || !bold_.open(bold, error))
        log_.warning("No bold font; bold labels use the regular face");
    return true;
}

FontFace* TextCache::face(bool bold) {
    if (bold && bold_) return &bold_;
    return regular_ ? &regular_ : nullptr;
}

bool TextCache::renderLine(Unfinished& label) {
    const size_t i = label.lines.size();
    if (i >= label.block.lines.size()) return false;
    SDL_Surface* glyphs = label.block.lines[i].empty()
                              ? nullptr
                              : label.face->renderLine(label.block.lines[i], label.block.fontPx);
    label.lines.push_back(glyphs);
    return label.lines.size() < label.block.lines.size();
}

SDL_Texture* TextCache::compose(const Unfinished& label, int& rows) {
    const TextBlock& block = label.block;
    rows = block.height;
    if (block.width <= 0 || block.height <= 0) return nullptr;
    for (size_t i = 0; i < label.lines.size(); ++i)
        if (label.lines[i])
            rows = std::max(rows, static_cast<int>(i) * block.lineStep + label.lines[i]->h);
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, block.width, rows, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return nullptr;
    // Transparent white, so that blended glyph edges keep their colour.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    for (size_t i = 0; i < label.lines.size(); ++i) {
        SDL_Surface* glyphs = label.lines[i];
        if (!glyphs) continue;
        const int column = label.column;
        int x = column == 0   ? 0
                : column == 1 ? (block.width - glyphs->w) / 2
                              : block.width - glyphs->w;
        SDL_Rect at{x, static_cast<int>(i) * block.lineStep, glyphs->w, glyphs->h};
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(glyphs, nullptr, canvas, &at);
    }
    SDL_Texture* texture = textureFrom(renderer_, canvas);
    SDL_FreeSurface(canvas);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

TextCache::Unfinished::~Unfinished() {
    for (SDL_Surface* line : lines)
        if (line) SDL_FreeSurface(line);
}

const TextCache::Entry* TextCache::get(const std::string& text, const LayoutRequest& request,
                                       bool bold, int column, const void* element) {
    FontFace* font = face(bold);
    if (!font || text.empty()) return nullptr;
    std::string key = text;
    key.push_back('\0');
    for (int v : {request.fontPx, request.minFontPx, request.wrap ? 1 : 0,
                  request.shrinkToFit ? 1 : 0, request.maxWidth, request.maxHeight,
                  static_cast<int>(request.lineSpacing * 1000), font == &bold_ ? 1 : 0, column})
        appendInt(key, v);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        const bool onScreen = !budget_ || recent_.drawnLately(element, {}, frame_);
        auto under = unfinished_.find(key);
        if (under != unfinished_.end()) under->second->asked = frame_;
        if (!onScreen && !budget_->mayStart()) return nullptr;
        PrepareBudget::Spending spending(budget_);
        if (under == unfinished_.end()) {
            auto begun = std::make_unique<Unfinished>();
            begun->block = layoutText(text, request, font->metrics());
            begun->face = font;
            begun->column = column;
            begun->lines.reserve(begun->block.lines.size());
            under = unfinished_.emplace(key, std::move(begun)).first;
        }
        Unfinished& label = *under->second;
        label.asked = frame_;
        // A line at a time while the frame has time: a long text's glyphs are many.
        while (renderLine(label))
            if (!onScreen && !spending.timeLeft()) {
                budget_->leaveForLater();
                return nullptr;
            }
        Entry entry;
        entry.texture = compose(label, entry.textureHeight);
        entry.width = label.block.width;
        entry.height = label.block.height;
        entry.fontPx = label.block.fontPx;
        unfinished_.erase(under);
        ++renders_;
        it = entries_.emplace(std::move(key), entry).first;
        dropOldest(it->first);
    }
    it->second.lastUsed = frame_;
    shown_.show(element, frame_, it->first);
    if (budget_) recent_.drew(element, {}, frame_);
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::dropOldest(const std::string& keep) {
    while (entries_.size() > kMostEntries) {
        // What was drawn in this frame or the last one, or is on screen, stays.
        auto oldest = entries_.end();
        for (auto e = entries_.begin(); e != entries_.end(); ++e)
            if (e->second.lastUsed < frame_ - 1 && e->first != keep &&
                (oldest == entries_.end() || e->second.lastUsed < oldest->second.lastUsed))
                oldest = e;
        if (oldest == entries_.end()) return;
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        entries_.erase(oldest);
    }
}

void TextCache::endFrame(bool shown) {
    // A label under way that this frame did not ask for is of a screen left before it showed.
    std::erase_if(unfinished_, [&](const auto& u) { return u.second->asked < frame_; });
    shown_.markUsed(entries_, frame_);
    if (budget_) recent_.endFrame(frame_, shown);
    ++frame_;
    if (frame_ % 60 == 0) {
        dropUnusedTextures(entries_, frame_, kUnusedFrames);
        recent_.forgetBefore(frame_ - 1);
    }
}

}  // namespace sdl
