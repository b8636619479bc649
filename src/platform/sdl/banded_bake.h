#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/sdl/pixel_resample.h"

namespace sdl {

// One part of a picture and where it lands in the baked image.
struct BakedPart {
    SourceRect from;
    PixelRect to;
    bool mirrorX = false, mirrorY = false;  // turned over, left to right or top to bottom
};

// A bake made a band of rows at a time, so that a large one can be spread over frames: the
// image cleared, each part scaled into it (its source decoded a few rows at a time where it is
// decoded as it is read) and turned over, then the whole tinted. The pixels are the same however
// it is banded.
class BandedBake {
public:
    // The pixels a step works on, read or made: a fraction of a millisecond's work.
    static constexpr int kBandPixels = 1 << 16;

    // Into `target`, which stays where it is until done(); a step works on about `bandPixels`
    // pixels, and never less than one row.
    BandedBake(std::unique_ptr<PixelRows> source, std::vector<BakedPart> parts, SDL_Color tint,
               const PixelView& target, int bandPixels = kBandPixels);
    BandedBake(const BandedBake&) = delete;
    BandedBake& operator=(const BandedBake&) = delete;

    bool done() const { return stage_ == Stage::done; }
    // One step of the work left: about a band's pixels.
    void step();

private:
    enum class Stage { clearing, scaling, tinting, done };
    // A piece of the step's work: at most about `pixels` pixels (at least a row); what it cost.
    int work(int pixels);
    int scale(int pixels);

    std::unique_ptr<PixelRows> source_;
    std::vector<BakedPart> parts_;
    SDL_Color tint_;
    PixelView target_;
    int bandPixels_;
    Stage stage_ = Stage::clearing;
    int row_ = 0;      // of the image, while clearing or tinting
    size_t part_ = 0;  // while scaling
    std::optional<Resampling> scaling_;
};

}  // namespace sdl
