#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/pixel_resample.h"

namespace sdl {

class BandedTexture;

// A part of a baked image: its own pixels, or, where they are all one opaque colour, a fill of
// that colour, which keeps no pixels.
struct BakedPiece {
    SDL_Texture* texture = nullptr;  // none: a fill of `colour`
    SDL_Color colour{};
    PixelRect at;  // within the image
    bool opaque = false;
};

// A large image with an opaque inside (a card, a disc, a plain panel) in pieces: each band of
// rows keeps its edges, blended, and between them its widest opaque run, copied without blending
// or, when it is one colour, filled, which keeps no pixels; bands alike are one piece. None when
// the opaque inside is less than half the image.
std::vector<BakedPiece> opaquePieces(SDL_Renderer* renderer, const PixelView& image);

// opaquePieces() a step at a time, the image staying where it is until done: the bands looked
// at, then the pieces' textures made, each step about as much work as it is given.
class PieceCutting {
public:
    PieceCutting(SDL_Renderer* renderer, const PixelView& image);
    PieceCutting(const PieceCutting&) = delete;
    PieceCutting& operator=(const PieceCutting&) = delete;
    ~PieceCutting();

    bool done() const { return stage_ == Stage::done; }
    // Works on about `pixels` pixels (at least a band, or a piece).
    void step(long pixels);
    // The pieces once done; none when the image is not worth cutting, or a texture failed.
    std::vector<BakedPiece> take();

private:
    enum class Stage { planning, making, done };
    struct Plan {
        PixelRect at;
        bool fill = false;
        uint32_t colour = 0;
    };
    long planBand();
    long makePiece(long pixels);
    void fail();

    SDL_Renderer* renderer_;
    PixelView image_;
    Stage stage_ = Stage::planning;
    std::vector<Plan> plans_;
    std::vector<size_t> previous_;  // the plans of the band above
    long opaquePixels_ = 0;
    int y_ = 0;  // the next band's first row
    std::vector<BakedPiece> pieces_;
    std::unique_ptr<BandedTexture> making_;  // the texture of the next piece
};

}  // namespace sdl
