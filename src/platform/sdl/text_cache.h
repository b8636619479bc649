#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/log.h"
#include "platform/sdl/banded_texture.h"
#include "platform/sdl/font_face.h"
#include "platform/sdl/prepare_budget.h"
#include "platform/sdl/text_layout.h"
#include "platform/sdl/unused_textures.h"

#include <SDL.h>

namespace sdl {

// Labels rendered once in white (drawn colour-modulated) and reused while they are asked
// for; an entry unused for kUnusedFrames frames is dropped so memory stays bounded, and beyond
// kMostEntries (a clock makes a label a frame) the oldest unused go at once.
class TextCache {
public:
    static constexpr long kUnusedFrames = 300;
    static constexpr size_t kMostEntries = 48;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // The texture's rows: a glyph that reaches below the last line's descent (an
        // underscore at some sizes) hangs that far under the block rather than being cut.
        int textureHeight = 0;
        int fontPx = 0;
        long lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, engine::Log& log);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // Opens the regular and bold faces; false (with an error line) when the regular one fails.
    bool openFonts(const std::filesystem::path& regular, const std::filesystem::path& bold);
    // The label laid out and rendered for `request`; none when there is nothing to draw, or
    // the budget refuses to render it. A label for an element new to the screen is rendered a
    // line at a time while the budget lasts, and goes on in the frames after (none until it is
    // whole); one not asked for again in a frame is dropped.
    // `column` aligns the lines inside the block: 0 left, 1 centre, 2 right.
    // `element` is who shows it, if known: what an element shows counts as used until it shows
    // something else or forgetShown().
    const Entry* get(const std::string& text, const LayoutRequest& request, bool bold, int column,
                     const void* element = nullptr);
    // Labels for elements new to the screen are rendered only while `budget` (none:
    // unlimited) allows (see RecentElements).
    void useBudget(PrepareBudget* budget) { budget_ = budget; }
    // Ends a frame (`shown`: it went to the screen): forgets what has not been asked for in a
    // while.
    void endFrame(bool shown = true);
    // A whole frame is about to be drawn: every element says again what it shows.
    void forgetShown() { shown_.clear(); }
    // Whether what is drawn from now on goes into the renderer's layer (see ShownEntries).
    void drawInLayer(bool on) { shown_.drawInLayer(on); }
    void shownToLayer() { shown_.screenToLayer(); }

    size_t renders() const { return renders_; }
    size_t size() const { return entries_.size(); }

private:
    // A label being rendered a step at a time: its lines, then a band of rows at a time the
    // canvas cleared, the lines put on it and the texture made.
    struct Unfinished {
        TextBlock block;
        FontFace* face = nullptr;
        int column = 0;
        std::vector<SDL_Surface*> lines;  // those rendered so far, top down; none: empty
        SDL_Surface* canvas = nullptr;
        int rows = 0;        // of the canvas
        int cleared = 0;     // rows of the canvas
        size_t placing = 0;  // the line being put on it
        int placedRows = 0;  // of that line
        std::unique_ptr<BandedTexture> texture;
        bool failed = false;  // no canvas or texture: the label shows nothing
        long asked = 0;
        Unfinished() = default;
        Unfinished(const Unfinished&) = delete;
        Unfinished& operator=(const Unfinished&) = delete;
        ~Unfinished();
    };

    FontFace* face(bool bold);
    // The pixels a step works on, read or made: a small label is made in one.
    static constexpr long kStepPixels = 1 << 16;
    // One step of the label's making; true once it is whole.
    bool step(Unfinished& label);
    // A piece of a step, about `pixels` pixels (at least a row); what it cost, 0 once whole.
    long work(Unfinished& label, long pixels);
    // Puts `bandRows` more rows of the label's lines on its canvas; what it cost, 0 once all
    // are on.
    static long placeLines(Unfinished& label, int bandRows);
    void dropOldest(const std::string& keep);

    SDL_Renderer* renderer_;
    engine::Log& log_;
    FontFace regular_;
    FontFace bold_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, std::unique_ptr<Unfinished>> unfinished_;
    ShownEntries shown_;
    long frame_ = 0;
    size_t renders_ = 0;
    PrepareBudget* budget_ = nullptr;
    RecentElements recent_;
};

inline void destroyTextures(TextCache::Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
}

}  // namespace sdl
