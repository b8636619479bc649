#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sliding/sliding_names.h"
#include "sliding/sliding_puzzle.h"
#include "testing/headless_game.h"

// Plays the sliding puzzle scene through the headless driver with real presses and drags.
namespace pairs::sliding_test {

using engine::Object;
using engine::Vec2;
using headless::HeadlessGame;
using headless::HeadlessOptions;

inline const std::string kBoard = "Canvas/Frame/Board";

inline std::string slotPath(int slot) {
    return kBoard + "/" + std::to_string(slot);
}
inline std::string piecePath(int piece) {
    return kBoard + "/Pieces/" + std::to_string(piece);
}

inline HeadlessOptions slidingScene(uint32_t seed = 1) {
    HeadlessOptions o;
    o.openScene = "Sliding Puzzle";
    o.seed = seed;
    return o;
}

inline SlidingPuzzle& puzzleOf(HeadlessGame& game) {
    SlidingPuzzle* p = game.engine().findObjectOfType<SlidingPuzzle>();
    EXPECT_NE(p, nullptr);
    return *p;
}

// Starts the game with "Sliding Puzzle Level" = level and waits until every piece shows.
inline void openAt(HeadlessGame& game, int level) {
    game.prefs().setInt(sliding::kLevelKey, level);
    game.start();
    ASSERT_TRUE(game.stepUntil(
        [&] {
            SlidingPuzzle* p = game.engine().findObjectOfType<SlidingPuzzle>();
            if (!p || p->tiles.empty()) return false;
            for (const tile& t : p->tiles)
                if (!t.mainTile || !t.mainTile->activeSelf()) return false;
            return true;
        },
        5));
}

// Which piece lies on each slot (-1: none), read from the anchored positions.
inline std::vector<int> pieceAtSlots(const SlidingPuzzle& p) {
    std::vector<int> at(p.baseTiles.size(), -1);
    for (size_t k = 0; k < p.baseTiles.size(); ++k)
        for (size_t n = 0; n < p.tiles.size(); ++n)
            if (p.tiles[n].mainTile->rect().anchoredPosition ==
                p.baseTiles[k]->rect().anchoredPosition)
                at[k] = static_cast<int>(n);
    return at;
}

inline int emptySlot(const SlidingPuzzle& p) {
    const std::vector<int> at = pieceAtSlots(p);
    for (size_t k = 0; k < at.size(); ++k)
        if (at[k] < 0) return static_cast<int>(k);
    return -1;
}

inline Vec2 centreOf(HeadlessGame& game, const std::string& path) {
    const std::optional<Vec2> c = game.centre(path);
    EXPECT_TRUE(c.has_value()) << path;
    return c.value_or(Vec2{});
}

// Presses at `from`, moves in even steps to `to` and lets go there, one frame each.
inline void mouseDrag(HeadlessGame& game, Vec2 from, Vec2 to, int steps = 8) {
    game.frame({.mousePosition = from, .mouseHeld = true, .mouseWentDown = true});
    for (int i = 1; i <= steps; ++i)
        game.frame(
            {.mousePosition = engine::lerp(from, to, float(i) / float(steps)), .mouseHeld = true});
    game.frame({.mousePosition = to, .mouseWentUp = true});
}

// Drags the piece on `slot` a fraction of the way toward slot `toward`.
inline void dragPart(HeadlessGame& game, int slot, int toward, float part) {
    const Vec2 from = centreOf(game, slotPath(slot));
    const Vec2 to = centreOf(game, slotPath(toward));
    mouseDrag(game, from, engine::lerp(from, to, part));
}

}  // namespace pairs::sliding_test
