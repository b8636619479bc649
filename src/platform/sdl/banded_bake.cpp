#include "platform/sdl/banded_bake.h"

#include <algorithm>
#include <utility>

#include "platform/sdl/fresh_pages.h"

namespace sdl {
namespace {

PixelView rowsOfView(const PixelView& image, int y, int rows) {
    return {image.pixels + static_cast<size_t>(y) * image.pitch, image.width, rows, image.pitch};
}

void mirror(const PixelView& image, const PixelRect& r, bool x, bool y) {
    auto at = [&](int px, int py) {
        return image.pixels + static_cast<size_t>(r.y + py) * image.pitch + r.x + px;
    };
    if (x)
        for (int py = 0; py < r.height; ++py) std::reverse(at(0, py), at(r.width, py));
    if (y)
        for (int py = 0; py < r.height / 2; ++py)
            std::swap_ranges(at(0, py), at(r.width, py), at(0, r.height - 1 - py));
}

// Clearing is a plain fill, cheaper per pixel than scaling, but it is what first touches a
// canvas's pages.
constexpr int kClearingFactor = 2;
// Decoding a pixel of a PNG costs about as much as scaling four.
constexpr int kDecodingCost = 4;

int rowsFor(int pixels, int pixelsPerRow) {
    return std::max(1, pixels / std::max(1, pixelsPerRow));
}

}  // namespace

BandedBake::BandedBake(std::unique_ptr<PixelRows> source, std::vector<BakedPart> parts,
                       SDL_Color tint, const PixelView& target, int bandPixels)
    : source_(std::move(source)),
      parts_(std::move(parts)),
      tint_(tint),
      target_(target),
      bandPixels_(std::max(1, bandPixels)) {}

void BandedBake::step() {
    for (int spent = 0; !done() && spent < bandPixels_;)
        spent += std::max(1, work(bandPixels_ - spent));
}

int BandedBake::work(int pixels) {
    switch (stage_) {
        case Stage::clearing: {
            const int rows =
                std::min(target_.height - row_, rowsFor(pixels * kClearingFactor, target_.width));
            const PixelView band = rowsOfView(target_, row_, rows);
            populatePages(band.pixels, static_cast<size_t>(band.height) * band.pitch * 4);
            for (int y = 0; y < band.height; ++y)
                std::fill_n(band.pixels + static_cast<size_t>(y) * band.pitch, band.width,
                            0x00ffffffu);
            row_ += rows;
            if (row_ >= target_.height) stage_ = Stage::scaling;
            return rows * target_.width / kClearingFactor;
        }
        case Stage::scaling:
            return scale(pixels);
        case Stage::tinting: {
            const int rows = std::min(target_.height - row_, rowsFor(pixels, target_.width));
            tintPixels(rowsOfView(target_, row_, rows), tint_.r, tint_.g, tint_.b);
            row_ += rows;
            if (row_ >= target_.height) stage_ = Stage::done;
            return rows * target_.width;
        }
        case Stage::done:
            break;
    }
    return 0;
}

int BandedBake::scale(int pixels) {
    if (part_ >= parts_.size()) {
        const bool plain = tint_.r == 255 && tint_.g == 255 && tint_.b == 255;
        stage_ = plain ? Stage::done : Stage::tinting;
        row_ = 0;
        return 0;
    }
    const BakedPart& p = parts_[part_];
    if (!scaling_) scaling_.emplace(*source_, p.from, target_, p.to);
    if (scaling_->done()) {
        // Turned over once it is whole.
        if (p.mirrorX || p.mirrorY) mirror(target_, p.to, p.mirrorX, p.mirrorY);
        scaling_.reset();
        ++part_;
        return p.mirrorX || p.mirrorY ? p.to.width * p.to.height : 0;
    }
    // A row of the image costs its own pixels and those of the source rows it reads.
    const float sourceRows = p.to.height > 0 ? std::max(1.0f, p.from.height / p.to.height) : 1;
    const int perRow = std::max(p.to.width, static_cast<int>(p.from.width * sourceRows));
    const int rows = std::min(scaling_->rowsLeft(), rowsFor(pixels, perRow));
    // A source decoded as it is read is first decoded as far as these rows, a band at a time.
    const int last = scaling_->lastSourceRow(rows), first = scaling_->firstSourceRow();
    if (!source_->readAhead(last, first, 0)) {
        const int decodeRows = rowsFor(pixels, source_->width() * kDecodingCost);
        source_->readAhead(last, first, decodeRows);
        return decodeRows * source_->width() * kDecodingCost;
    }
    scaling_->run(rows);
    return rows * perRow;
}

}  // namespace sdl
