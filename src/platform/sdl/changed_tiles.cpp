/*
 * Tracks which tiles of an image have changed, as one byte per tile plus a running count of the
 * marked ones. Every change to the bytes keeps the count equal to the number of nonzero tiles,
 * which lets clear() and boxes() return early when nothing is marked. reset() sets the grid that
 * the other methods work on, and boxes() turns the marks back into pixel rectangles.
 */
#include "platform/sdl/changed_tiles.h"

#include <algorithm>

namespace sdl {

void ChangedTiles::reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Rounded up, so an image one pixel wider than a whole number of tiles gets another column for
    // it.
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    marked_ = 0;
}

void ChangedTiles::clear() {
    if (marked_ == 0) return;
    std::fill(tiles_.begin(), tiles_.end(), uint8_t{0});
    marked_ = 0;
}

void ChangedTiles::markAll() {
    std::fill(tiles_.begin(), tiles_.end(), uint8_t{1});
    marked_ = columns_ * rows_;
}

// `right` and `bottom` are exclusive. Clipping to the image first keeps the tile indexes below
// inside the grid.
void ChangedTiles::mark(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (right <= left || bottom <= top || all()) return;
    // The last pixel inside is bottom - 1, so an area ending exactly on a tile's edge leaves the
    // next tile unmarked.
    for (int row = top / kTile; row <= (bottom - 1) / kTile; ++row) {
        uint8_t* tile = &tiles_[static_cast<size_t>(row) * static_cast<size_t>(columns_)];
        for (int column = left / kTile; column <= (right - 1) / kTile; ++column) {
            // Counts only a tile that was clear, since areas may overlap.
            marked_ += tile[column] == 0;
            tile[column] = 1;
        }
    }
}

void ChangedTiles::add(const ChangedTiles& other) {
    // Tiles of another grid cannot be matched one to one, so everything counts as changed;
    // remove() takes nothing away in that case. Both err towards too many marks.
    if (other.tiles_.size() != tiles_.size()) return markAll();
    for (size_t i = 0; i < tiles_.size(); ++i) {
        marked_ += tiles_[i] == 0 && other.tiles_[i] != 0;
        tiles_[i] |= other.tiles_[i];
    }
}

void ChangedTiles::remove(const ChangedTiles& other) {
    if (other.tiles_.size() != tiles_.size()) return;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        marked_ -= tiles_[i] != 0 && other.tiles_[i] != 0;
        if (other.tiles_[i]) tiles_[i] = 0;
    }
}

std::vector<PixelRect> ChangedTiles::boxes() const {
    std::vector<PixelRect> out;
    if (marked_ == 0) return out;
    // Runs of the row of tiles above that may still grow down.
    std::vector<size_t> open, next;
    for (int row = 0; row < rows_; ++row) {
        const uint8_t* tile = &tiles_[static_cast<size_t>(row) * static_cast<size_t>(columns_)];
        // The bottom row of tiles may reach past the image, so its height is cut to what is left.
        const int top = row * kTile, height = std::min(kTile, height_ - top);
        next.clear();
        for (int column = 0; column < columns_;) {
            if (!tile[column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns_ && tile[column]) ++column;
            const int left = first * kTile, width = std::min(column * kTile, width_) - left;
            // A run extends a box only with the same left edge and width. Columns 1 to 2 marked in
            // two rows make one box two tiles high; columns 1 to 3 in the second row start a new
            // one.
            const auto same = std::find_if(open.begin(), open.end(), [&](size_t i) {
                return out[i].x == left && out[i].width == width;
            });
            if (same != open.end()) {
                out[*same].height += height;
                next.push_back(*same);
            } else {
                out.push_back({left, top, width, height});
                next.push_back(out.size() - 1);
            }
        }
        // Only this row's runs stay open, so a box never grows across a gap.
        open.swap(next);
    }
    return out;
}

}  // namespace sdl
