#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/pixel_resample.h"

namespace sdl {

// Where a frame's pixels were drawn on, in tiles of kTile × kTile pixels: a copy of what
// changed then moves those tiles rather than the whole frame, and a draw costs a few bits.
class ChangedTiles {
public:
    static constexpr int kTile = 64;

    // A frame of `width` × `height` pixels in which nothing changed.
    void reset(int width, int height);
    void clear();
    void markAll();
    // Marks the tiles that the box [left, right) × [top, bottom) reaches, inside the frame.
    void mark(int left, int top, int right, int bottom);
    // Marks what `other`, of the same size, marks; clears what it marks.
    void add(const ChangedTiles& other);
    void remove(const ChangedTiles& other);
    bool any() const { return marked_ > 0; }
    bool all() const { return marked_ == columns_ * rows_ && marked_ > 0; }
    // The changed pixels as boxes inside the frame: runs of marked tiles along each row of
    // tiles, joined down while the same run goes on.
    std::vector<PixelRect> boxes() const;

private:
    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    int marked_ = 0;
    std::vector<uint8_t> tiles_;
};

}  // namespace sdl
