// The tiles a frame's draws reached: the boxes given must cover every pixel drawn, and no tile
// twice, or a copy of what changed leaves stale pixels or copies twice.
#include "platform/sdl/changed_tiles.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int kT = sdl::ChangedTiles::kTile;

// How many boxes hold each pixel of a `w` × `h` frame.
std::vector<int> coverage(const std::vector<sdl::PixelRect>& boxes, int w, int h) {
    std::vector<int> count(static_cast<size_t>(w) * h, 0);
    for (const sdl::PixelRect& b : boxes) {
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + b.width, w);
        EXPECT_LE(b.y + b.height, h);
        for (int y = std::max(b.y, 0); y < std::min(b.y + b.height, h); ++y)
            for (int x = std::max(b.x, 0); x < std::min(b.x + b.width, w); ++x)
                ++count[static_cast<size_t>(y) * w + x];
    }
    return count;
}

TEST(ChangedTilesTest, TheBoxesCoverEveryPixelDrawnOnceAndOnlyWholeTilesOfIt) {
    // Not a whole number of tiles either way: the last column and row are cut.
    const int w = 5 * kT + 17, h = 7 * kT + 3;
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        sdl::ChangedTiles tiles;
        tiles.reset(w, h);
        std::vector<bool> drawn(static_cast<size_t>(w) * h, false);
        const int draws = round % 8;
        for (int i = 0; i < draws; ++i) {
            // Some reach out of the frame, some are empty.
            std::uniform_int_distribution<int> x(-40, w + 40), y(-40, h + 40);
            int left = x(random), top = y(random);
            int right = left + std::uniform_int_distribution<int>(0, w / 2)(random);
            int bottom = top + std::uniform_int_distribution<int>(0, h / 2)(random);
            tiles.mark(left, top, right, bottom);
            for (int py = std::max(top, 0); py < std::min(bottom, h); ++py)
                for (int px = std::max(left, 0); px < std::min(right, w); ++px)
                    drawn[static_cast<size_t>(py) * w + px] = true;
        }
        const std::vector<int> count = coverage(tiles.boxes(), w, h);
        const int columns = (w + kT - 1) / kT;
        std::vector<bool> tileDrawn(static_cast<size_t>(columns) * ((h + kT - 1) / kT), false);
        bool anyDrawn = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (drawn[static_cast<size_t>(y) * w + x]) {
                    anyDrawn = true;
                    tileDrawn[static_cast<size_t>(y / kT) * columns + x / kT] = true;
                }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                ASSERT_LE(count[i], 1) << x << "," << y;
                // Copied where something was drawn, and only in a tile something was drawn in.
                const bool inDrawnTile = tileDrawn[static_cast<size_t>(y / kT) * columns + x / kT];
                ASSERT_EQ(count[i] == 1, inDrawnTile) << x << "," << y;
            }
        EXPECT_EQ(tiles.any(), anyDrawn);
    }
}

TEST(ChangedTilesTest, AllMarkedIsTheWholeFrameClearedIsNothingAndTilesJoinAndPart) {
    const int w = 3 * kT + 1, h = 2 * kT;
    sdl::ChangedTiles tiles;
    tiles.reset(w, h);
    EXPECT_FALSE(tiles.any());
    EXPECT_TRUE(tiles.boxes().empty());
    tiles.mark(0, 0, w, h);
    EXPECT_TRUE(tiles.all());
    const std::vector<sdl::PixelRect> boxes = tiles.boxes();
    ASSERT_EQ(boxes.size(), 1u) << "rows of the same run join into one box";
    EXPECT_EQ(boxes[0].width, w);
    EXPECT_EQ(boxes[0].height, h);
    tiles.clear();
    EXPECT_FALSE(tiles.any());
    tiles.markAll();
    EXPECT_TRUE(tiles.all());
    // Joined and taken away tile by tile.
    sdl::ChangedTiles left, right;
    left.reset(w, h);
    right.reset(w, h);
    left.mark(0, 0, kT, 2 * kT);
    right.mark(kT / 2, kT, 3 * kT, 2 * kT);
    left.add(right);
    std::vector<int> count = coverage(left.boxes(), w, h);
    EXPECT_EQ(count[static_cast<size_t>(kT + 1) * w + 2 * kT], 1) << "from the right";
    EXPECT_EQ(count[1], 1) << "from the left";
    left.remove(right);
    count = coverage(left.boxes(), w, h);
    EXPECT_EQ(count[1], 1);
    EXPECT_EQ(count[static_cast<size_t>(kT + 1) * w + 1], 0) << "a tile both marked";
    EXPECT_FALSE(left.all());
    left.remove(left);
    EXPECT_FALSE(left.any());
    // A frame of no pixels has nothing to mark.
    tiles.reset(0, 0);
    tiles.mark(0, 0, 10, 10);
    tiles.markAll();
    EXPECT_FALSE(tiles.any());
    EXPECT_TRUE(tiles.boxes().empty());
}

}  // namespace
