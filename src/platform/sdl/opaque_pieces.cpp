/*
 * Cuts an image into rectangles and turns each into a texture or a plain colour fill, in steps of
 * limited work. step() first runs planBand() down the image until every row is planned, then
 * makePiece() in the order of the plans, so the number of finished pieces is also the index of the
 * next plan. Too little opaque area, or a texture that cannot be made, ends in fail(), which
 * leaves the cutting done with no pieces. Textures belong to this object until take() hands them
 * over.
 */
#include "platform/sdl/opaque_pieces.h"

#include <algorithm>
#include <utility>

#include "platform/sdl/banded_texture.h"

namespace sdl {
namespace {

// Rows a band of pieces spans, and the narrowest opaque run worth a piece of its own.
constexpr int kBandRows = 16;
constexpr int kLeastRun = 32;
// Smaller images are kept whole: their pieces would gain little.
constexpr int kLeastPixels = 64 * 64;

// Columns [x0, x1) of rows [y0, y1), less the columns at either end with nothing to show.
PixelRect trimmed(const PixelView& image, int x0, int x1, int y0, int y1) {
    // Only the alpha byte is looked at. A part with no visible column ends with width 0, and
    // planBand() drops it.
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

std::vector<BakedPiece> opaquePieces(SDL_Renderer* renderer, const PixelView& image) {
    // One step of the whole area is not enough, as planning alone counts about two reads a pixel,
    // hence the loop.
    PieceCutting cutting(renderer, image);
    while (!cutting.done()) cutting.step(long{image.width} * image.height);
    return cutting.take();
}

PieceCutting::PieceCutting(SDL_Renderer* renderer, const PixelView& image)
    : renderer_(renderer), image_(image) {
    if (image.width * image.height < kLeastPixels) stage_ = Stage::done;
}

PieceCutting::~PieceCutting() {
    // Destroys the textures nobody took; after take() there are none left here.
    fail();
}

void PieceCutting::fail() {
    making_.reset();
    for (BakedPiece& p : pieces_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pieces_.clear();
    plans_.clear();
    stage_ = Stage::done;
}

// Counting at least one pixel of work lets even step(0) get on. A band is planned whole, so a step
// can overshoot what it was given.
void PieceCutting::step(long pixels) {
    for (long spent = 0; !done() && spent < std::max(1L, pixels);)
        spent += stage_ == Stage::planning ? planBand() : makePiece(std::max(1L, pixels) - spent);
}

std::vector<BakedPiece> PieceCutting::take() {
    // The exchange empties pieces_, so the textures now belong to the caller and the destructor
    // leaves them alone. A second call gives nothing.
    return done() ? std::exchange(pieces_, {}) : std::vector<BakedPiece>{};
}

long PieceCutting::planBand() {
    // Each band: its edges, blended, and between them its widest opaque run, filled when it is
    // one colour. A band like the one above it grows that band's pieces instead.
    const PixelView& image = image_;
    // The last band may be shorter: 100 rows make six bands of 16 and one of 4.
    const int y0 = y_, y1 = std::min(image.height, y0 + kBandRows);
    auto pixel = [&](int x, int y) {
        return image.pixels[static_cast<size_t>(y) * image.pitch + x];
    };
    auto opaqueColumn = [&](int x) {
        for (int y = y0; y < y1; ++y)
            if ((pixel(x, y) >> 24) != 0xff) return false;
        return true;
    };
    int best = 0, bestLength = 0;
    for (int x = 0; x < image.width;) {
        if (!opaqueColumn(x)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < image.width && opaqueColumn(x)) ++x;
        // Of runs equally long, the leftmost is kept.
        if (x - start > bestLength) {
            best = start;
            bestLength = x - start;
        }
    }
    std::vector<Plan> band;
    if (bestLength >= kLeastRun) {
        const uint32_t c = pixel(best, y0);
        bool uniform = true;
        for (int y = y0; uniform && y < y1; ++y)
            for (int x = best; uniform && x < best + bestLength; ++x) uniform = pixel(x, y) == c;
        band = {{trimmed(image, 0, best, y0, y1)},
                {{best, y0, bestLength, y1 - y0}, uniform, c},
                {trimmed(image, best + bestLength, image.width, y0, y1)}};
        opaquePixels_ += static_cast<long>(bestLength) * (y1 - y0);
    } else {
        band = {{trimmed(image, 0, image.width, y0, y1)}};
    }
    // A band with nothing to show ends up with no plans at all, and clear bands below it count as
    // the same.
    std::erase_if(band, [](const Plan& p) { return p.at.width <= 0; });
    // Alike means the same number of parts in the same columns, with the same fills and colours.
    // Growing a plan is possible because no texture is made until all bands are planned: a panel
    // of one colour, 160 rows high, becomes a single fill instead of ten.
    bool same = band.size() == previous_.size();
    for (size_t i = 0; same && i < band.size(); ++i) {
        const Plan& above = plans_[previous_[i]];
        same = above.at.x == band[i].at.x && above.at.width == band[i].at.width &&
               above.fill == band[i].fill && (!above.fill || above.colour == band[i].colour);
    }
    if (same) {
        for (size_t i : previous_) plans_[i].at.height += y1 - y0;
    } else {
        previous_.clear();
        for (const Plan& p : band) {
            previous_.push_back(plans_.size());
            plans_.push_back(p);
        }
    }
    y_ = y1;
    if (y_ >= image.height) {
        // For 200 by 200 pixels the runs must cover at least 20000. Passing this also means there
        // is at least one plan, which makePiece() relies on.
        if (opaquePixels_ * 2 < static_cast<long>(image.width) * image.height)
            fail();
        else
            stage_ = Stage::making;
    }
    // Read twice or so: the columns, the run's colours, the trimmed edges.
    return 2L * image.width * (y1 - y0);
}

long PieceCutting::makePiece(long pixels) {
    const Plan& p = plans_[pieces_.size()];
    long cost = 1;
    if (p.fill) {
        pieces_.push_back({nullptr,
                           {static_cast<Uint8>(p.colour >> 16), static_cast<Uint8>(p.colour >> 8),
                            static_cast<Uint8>(p.colour), 255},
                           p.at,
                           true});
    } else {
        // The view starts at the piece's corner but keeps the whole image's pitch, so its rows are
        // read in place.
        if (!making_)
            making_ = std::make_unique<BandedTexture>(
                renderer_,
                PixelView{image_.pixels + static_cast<size_t>(p.at.y) * image_.pitch + p.at.x,
                          p.at.width, p.at.height, image_.pitch});
        cost = std::max(1L, making_->step(pixels));
        // No piece is added yet, so the next step comes back to the same plan and carries on with
        // making_.
        if (!making_->done()) return cost;
        SDL_Texture* texture = making_->take();
        const bool opaque = making_->opaque();
        making_.reset();
        // One missing piece would leave a hole in the image, so all are given up.
        if (!texture) {
            fail();
            return cost;
        }
        pieces_.push_back({texture, {}, p.at, opaque});
    }
    if (pieces_.size() == plans_.size()) stage_ = Stage::done;
    return cost;
}

}  // namespace sdl
