/*
 * Turns text into textures and keeps them for later frames, keyed by the text and whatever affects
 * its look. get() returns a finished entry or carries an Unfinished label forward through step()
 * and work(): lines are rendered, a canvas is made and cleared, the lines are placed on it, and it
 * is uploaded in bands. Labels not lately on screen may be left half done when the frame's time
 * runs out and are resumed by a later get(). endFrame() must follow each frame's calls, since
 * frame_ decides which labels and entries are dropped.
 */
#include "platform/sdl/text_cache.h"
#include "platform/sdl/unused_textures.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace sdl {
namespace {

// Fixed-width bytes keep neighbouring numbers apart: written as digits, 1 then 23 would read the
// same as 12 then 3.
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
    // Only the regular font is required; without a bold one the result is still true, and face()
    // falls back.
    if (bold.empty() || !bold_.open(bold, error))
        log_.warning("No bold font; bold labels use the regular face");
    return true;
}

FontFace* TextCache::face(bool bold) {
    if (bold && bold_) return &bold_;
    return regular_ ? &regular_ : nullptr;
}

// Returns true once the label has no work left. Each piece of work costs at least 1, so the loop
// ends; it can overspend, since a line of glyphs is rendered whole.
bool TextCache::step(Unfinished& label) {
    for (long spent = 0; spent < kStepPixels;) {
        const long cost = work(label, kStepPixels - spent);
        if (cost == 0) return true;
        spent += cost;
    }
    return false;
}

long TextCache::work(Unfinished& label, long pixels) {
    const TextBlock& block = label.block;
    const size_t i = label.lines.size();
    if (i < block.lines.size()) {
        SDL_Surface* line =
            block.lines[i].empty() ? nullptr : label.face->renderLine(block.lines[i], block.fontPx);
        // Pushed even when null, for an empty or failed line, so that an index in `lines` stays
        // the line's number in the block.
        label.lines.push_back(line);
        if (line) label.rows = std::max(label.rows, static_cast<int>(i) * block.lineStep + line->h);
        // Glyphs are drawn from their outlines: dearer than copies.
        return line ? std::max(1L, 2L * line->w * line->h) : 1;
    }
    // A cost of 0 means finished. After a failure, or for an empty block, the label ends without a
    // texture.
    if (label.failed || block.width <= 0 || block.height <= 0) return 0;
    const int bandRows = static_cast<int>(std::max(1L, pixels / block.width));
    if (!label.canvas) {
        label.canvas = SDL_CreateRGBSurfaceWithFormat(0, block.width, label.rows, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
        label.failed = !label.canvas;
        return 1;
    }
    SDL_Surface* canvas = label.canvas;
    if (label.cleared < canvas->h) {
        // Transparent white, so that blended glyph edges keep their colour. A fill is cheaper
        // than a blend: twice the rows.
        SDL_Rect band{0, label.cleared, canvas->w,
                      std::min(2 * bandRows, canvas->h - label.cleared)};
        SDL_FillRect(canvas, &band, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
        label.cleared += band.h;
        return std::max(1L, static_cast<long>(band.w) * band.h / 2);
    }
    if (const long placed = placeLines(label, bandRows)) return placed;
    if (!label.texture) {
        label.texture = std::make_unique<BandedTexture>(
            renderer_, PixelView{static_cast<uint32_t*>(canvas->pixels), canvas->w, canvas->h,
                                 canvas->pitch / 4});
        return 1;
    }
    return label.texture->done() ? 0 : std::max(1L, label.texture->step(pixels));
}

long TextCache::placeLines(Unfinished& label, int bandRows) {
    const TextBlock& block = label.block;
    // Places one band per call and returns its cost; `placing` and `placedRows` remember where to
    // go on. The row count starts again at 0 with each new line.
    for (; label.placing < label.lines.size(); ++label.placing, label.placedRows = 0) {
        SDL_Surface* glyphs = label.lines[label.placing];
        if (!glyphs || label.placedRows >= glyphs->h) continue;
        const int column = label.column;
        // In a block 200 wide, a line of 80 starts at 0, 60 or 120 for column 0, 1 or anything
        // else.
        const int x = column == 0   ? 0
                      : column == 1 ? (block.width - glyphs->w) / 2
                                    : block.width - glyphs->w;
        // Each pixel blended alone: a line put on in bands of rows is the line put on whole.
        const int rows = std::min(bandRows, glyphs->h - label.placedRows);
        SDL_Rect from{0, label.placedRows, glyphs->w, rows};
        SDL_Rect at{x, static_cast<int>(label.placing) * block.lineStep + label.placedRows,
                    glyphs->w, rows};
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(glyphs, &from, label.canvas, &at);
        label.placedRows += rows;
        return std::max(1L, static_cast<long>(glyphs->w) * rows);
    }
    return 0;
}

TextCache::Unfinished::~Unfinished() {
    // The texture goes first because it was given a view of the canvas's pixels.
    texture.reset();
    for (SDL_Surface* line : lines)
        if (line) SDL_FreeSurface(line);
    if (canvas) SDL_FreeSurface(canvas);
}

const TextCache::Entry* TextCache::get(const std::string& text, const LayoutRequest& request,
                                       bool bold, int column, const void* element) {
    FontFace* font = face(bold);
    if (!font || text.empty()) return nullptr;
    std::string key = text;
    key.push_back('\0');
    // The face actually used goes into the key, not the one asked for, so without a bold font both
    // requests share one entry. Line spacing counts to a thousandth.
    for (int v : {request.fontPx, request.minFontPx, request.wrap ? 1 : 0,
                  request.shrinkToFit ? 1 : 0, request.maxWidth, request.maxHeight,
                  static_cast<int>(request.lineSpacing * 1000), font == &bold_ ? 1 : 0, column})
        appendInt(key, v);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // Without a budget each label counts as on screen, so the uses of budget_ below are
        // reached only when there is one.
        const bool onScreen = !budget_ || recent_.drawnLately(element, {}, frame_);
        auto under = unfinished_.find(key);
        // Marked before the budget can turn the label away; otherwise endFrame() would discard
        // work that is still wanted.
        if (under != unfinished_.end()) under->second->asked = frame_;
        if (!onScreen && !budget_->mayStart()) return nullptr;
        PrepareBudget::Spending spending(budget_);
        if (under == unfinished_.end()) {
            auto begun = std::make_unique<Unfinished>();
            begun->block = layoutText(text, request, font->metrics());
            begun->face = font;
            begun->column = column;
            begun->lines.reserve(begun->block.lines.size());
            begun->rows = begun->block.height;
            under = unfinished_.emplace(key, std::move(begun)).first;
        }
        Unfinished& label = *under->second;
        label.asked = frame_;
        // A step at a time while the frame has time: a long text's glyphs are many, and its
        // pixels too.
        while (!step(label))
            if (!onScreen && !spending.timeLeft()) {
                budget_->leaveForLater();
                return nullptr;
            }
        Entry entry;
        // The texture is taken before the erase below, which destroys the label and what it still
        // holds. The entry owns it from here on.
        entry.texture = label.texture ? label.texture->take() : nullptr;
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.textureHeight = label.rows;
        entry.width = label.block.width;
        entry.height = label.block.height;
        entry.fontPx = label.block.fontPx;
        unfinished_.erase(under);
        ++renders_;
        it = entries_.emplace(std::move(key), entry).first;
        // The new entry's lastUsed is set only after this call, so its key is passed to keep it
        // from being dropped at once.
        dropOldest(it->first);
    }
    it->second.lastUsed = frame_;
    shown_.show(element, frame_, it->first);
    if (budget_) recent_.drew(element, {}, frame_);
    // An entry without a texture stays cached too, so a label that failed is not rendered again on
    // each call.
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
        // With nothing old enough to drop, the cache is allowed to stay above kMostEntries.
        if (oldest == entries_.end()) return;
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        entries_.erase(oldest);
    }
}

void TextCache::endFrame(bool shown) {
    // A label under way that this frame did not ask for is of a screen left before it showed.
    std::erase_if(unfinished_, [&](const auto& u) { return u.second->asked < frame_; });
    // Entries still shown are marked used before the frame number moves on and before unused
    // textures are dropped, so that a label not fetched again keeps its texture.
    shown_.markUsed(entries_, frame_);
    if (budget_) recent_.endFrame(frame_, shown);
    ++frame_;
    if (frame_ % 60 == 0) {
        dropUnusedTextures(entries_, frame_, kUnusedFrames);
        recent_.forgetBefore(frame_ - 1);
    }
}

}  // namespace sdl
