#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/bake_cache.h"
#include "platform/sdl/banded_bake.h"
#include "platform/sdl/banded_texture.h"
#include "platform/sdl/opaque_pieces.h"
#include "platform/sdl/pixel_resample.h"
#include "platform/sdl/prepare_budget.h"
#include "platform/sdl/unused_textures.h"

namespace sdl {

struct BakedImage {
    SDL_Texture* texture = nullptr;  // the whole image; none when it is kept in pieces
    std::vector<BakedPiece> pieces;
    bool opaque = false;
    long lastUsed = 0;
};

void destroyTextures(BakedImage& image);

// Pictures already scaled, cut, sliced and tinted to the size they are drawn at, so that the
// software renderer only copies them. Entries unused for kUnusedFrames frames are dropped.
class BakedImages {
public:
    static constexpr long kUnusedFrames = 300;
    // An element new to the screen whose look (size, tint) changes in this many frames in a
    // row waits for the budget; one that goes on changing is baked whole at once.
    static constexpr int kMostChanges = 2;

    explicit BakedImages(SDL_Renderer* renderer) : renderer_(renderer) {}
    BakedImages(const BakedImages&) = delete;
    BakedImages& operator=(const BakedImages&) = delete;
    ~BakedImages();

    // `parts` of the picture called `name` (read from `file`) in a width × height image,
    // tinted by `tint`; on first use taken from the cache of opening bakes, or baked from the
    // rows `source` gives, asked for only then, and told whether they will be read once from
    // the top down (one part). Unless it must be `whole` (to be turned as one texture), a large
    // image may be kept in opaquePieces(). None when the size is empty, there are no pixels, or
    // the budget refuses the bake. A bake for an element new to the screen is made a band at a
    // time while the budget lasts, and goes on in the frames after (none until it is whole);
    // one not asked for again in a frame is dropped. `canWait`: the element has another bake
    // to show meanwhile, so this one, on screen or not, is made only while the frame has time
    // to spare (PrepareBudget::mayStartSpare()), and a frame without it is complete.
    const BakedImage* get(const std::string& name, const std::filesystem::path& file,
                          const std::function<std::unique_ptr<PixelRows>(bool oneArea)>& source,
                          const std::vector<BakedPart>& parts, int width, int height,
                          SDL_Color tint, bool whole, const void* element = nullptr,
                          bool canWait = false);
    // Whether get() has that bake already.
    bool has(const std::string& name, const std::vector<BakedPart>& parts, int width, int height,
             SDL_Color tint, bool whole) const;
    // `complete`: the frame showed all it drew (none of its bakes was refused).
    void endFrame(bool complete = true);
    // Bakes for elements new to the screen are made only while `budget` (none: unlimited)
    // allows (see RecentElements).
    void useBudget(PrepareBudget* budget) { budget_ = budget; }
    // Bakes of the first whole frame that bakes anything, and of the incomplete frames before
    // it, are kept in, and taken from, `cache`; it writes them in the frames after that one.
    void keepOpeningBakes(std::unique_ptr<BakeCache> cache) { cache_ = std::move(cache); }
    // A whole frame is about to be drawn: every element says again what it shows.
    void forgetShown() { shown_.clear(); }
    // Whether what is drawn from now on goes into the renderer's layer (see ShownEntries).
    void drawInLayer(bool on) { shown_.drawInLayer(on); }
    void shownToLayer() { shown_.screenToLayer(); }

    size_t size() const { return entries_.size(); }
    // Bakes begun and not yet whole.
    size_t unfinished() const { return unfinished_.size(); }
    size_t bakes() const { return bakes_; }

private:
    // A bake under way: its pixels so far, and what is left to do.
    struct Unfinished {
        // Left as it comes, its pages first touched by the band that clears or reads them.
        std::unique_ptr<uint32_t[]> pixels;
        SDL_Surface* canvas = nullptr;
        std::unique_ptr<BakeCache::Reading> reading;  // from the opening bakes kept
        bool read = false;                            // whole from them
        std::unique_ptr<BandedBake> bake;
        std::unique_ptr<BakeCache::Writing> writing;  // into them, while they serve
        // Once whole: cut into pieces (unless it must stay whole), or else made a texture.
        std::unique_ptr<PieceCutting> cutting;
        bool cut = false;
        std::vector<BakedPiece> pieces;
        std::unique_ptr<BandedTexture> texture;
        int row = 0;  // of the canvas, read or written
        long asked = 0;
        const void* element = nullptr;
        Unfinished() = default;
        Unfinished(const Unfinished&) = delete;
        Unfinished& operator=(const Unfinished&) = delete;
        ~Unfinished();
        bool ready() const { return !reading && !writing && (read || (bake && bake->done())); }
    };
    // What get() was asked to bake.
    struct Request {
        const std::string& key;
        const std::filesystem::path& file;
        const std::function<std::unique_ptr<PixelRows>(bool oneArea)>& source;
        const std::vector<BakedPart>& parts;
        SDL_Color tint;
    };
    // One step of `bake`; false when there is nothing to bake from.
    bool step(Unfinished& bake, const Request& request);
    // A step of cutting a whole bake into pieces or a texture; true once that is done.
    bool finishStep(Unfinished& bake, bool whole);
    BakedImage finish(Unfinished& bake);
    // Pixels for a canvas of `size` pixels: the spare ones if they are enough.
    std::unique_ptr<uint32_t[]> canvasPixels(size_t size);
    // Ends a bake under way (its pixels kept as the spare ones, if they are the largest).
    using UnfinishedBakes = std::unordered_map<std::string, std::unique_ptr<Unfinished>>;
    UnfinishedBakes::iterator drop(UnfinishedBakes::iterator u);
    // The frames in a row, up to this one, in which `element` first asked for another bake than
    // in the frame before.
    int lookChanges(const void* element, const std::string& key);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, BakedImage> entries_;
    UnfinishedBakes unfinished_;
    ShownEntries shown_;
    long frame_ = 0;
    size_t bakes_ = 0;
    std::unique_ptr<BakeCache> cache_;
    bool bakedForCache_ = false;
    PrepareBudget* budget_ = nullptr;
    RecentElements recent_;
    struct Look {
        std::string key;
        long frame = -2;
        int changes = 0;
    };
    std::unordered_map<const void*, Look> looks_;
    // The pixels of a canvas no longer needed, for the next; freed after kSpareFrames frames
    // without bakes.
    static constexpr long kSpareFrames = 120;
    std::unique_ptr<uint32_t[]> spare_;
    size_t spareSize_ = 0;
    long spareUsed_ = 0;
};

}  // namespace sdl
