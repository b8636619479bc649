#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/pref_keys.h"
#include "memory/memory_game.h"
#include "memory/memory_tile.h"
#include "testing/headless_game.h"

// Plays the memory game through the headless driver: real taps on real tiles, whose layout
// the tests learn from each tile's pairIndex.
namespace pairs::memory_test {

using engine::Object;
using engine::ObjectRef;
using headless::HeadlessGame;
using headless::HeadlessOptions;
namespace k = keys;

inline constexpr double kFrame = 1.0 / 60;

// Navigation targets that other screens provide; empty stand-ins if they are not built.
inline void ensureScenes(HeadlessGame& game) {
    for (const char* name : {"Inicio", "Privacy"})
        if (!game.engine().hasScene(name))
            game.engine().registerScene(name, [](engine::Engine&) {});
}

inline MemoryGame* controller(HeadlessGame& game) {
    return game.engine().findObjectOfType<MemoryGame>();
}

// The dealt tiles (child 0 of every shown cell) still on the board.
inline std::vector<Object*> tiles(HeadlessGame& game) {
    std::vector<Object*> out;
    for (Object* cell : game.engine().findAllWithTag("cell"))
        if (Object* tile = cell->child(0)) out.push_back(tile);
    return out;
}

inline MemoryTile& memoryTile(Object& tile) {
    return *tile.getComponent<MemoryTile>();
}

inline engine::Animator& animatorOf(Object& tile) {
    return *tile.getComponent<engine::Animator>();
}

// Tiles by pair number, in board order.
inline std::map<int, std::vector<ObjectRef>> pairsOnBoard(HeadlessGame& game) {
    std::map<int, std::vector<ObjectRef>> pairs;
    for (Object* tile : tiles(game)) pairs[memoryTile(*tile).pairIndex].emplace_back(*tile);
    return pairs;
}

inline engine::Vec2 centreOf(const Object& o) {
    return o.rect().localToCanvas().apply(o.rect().rect().center());
}

// Presses and releases on the tile: two frames; the turn starts on the second.
inline void tapTile(HeadlessGame& game, const ObjectRef& tile) {
    ASSERT_TRUE(tile) << "the tile is gone";
    game.tapAt(centreOf(*tile));
}

inline bool animatorBool(HeadlessGame& game, std::string_view object, const std::string& name) {
    Object* o = game.find(object);
    auto* animator = o ? o->getComponent<engine::Animator>() : nullptr;
    return animator && animator->getBool(name);
}

inline bool resultShown(HeadlessGame& game) {
    return animatorBool(game, "gameOverAnimator", "game over");
}

inline bool logHas(HeadlessGame& game, const std::string& line) {
    for (const auto& text : game.log().texts())
        if (text == line) return true;
    return false;
}

inline int countOf(const std::vector<std::string>& list, const std::string& item) {
    int n = 0;
    for (const auto& s : list) n += s == item;
    return n;
}

// Steps until every cell of the board is dealt (waits end on frames, so a big deal takes a
// little longer than its effect time).
inline void finishDeal(HeadlessGame& game) {
    game.step();
    const MemoryGame* memory = controller(game);
    ASSERT_NE(memory, nullptr);
    const size_t cells = static_cast<size_t>(memory->x * memory->y / 2 * 2);
    ASSERT_TRUE(game.stepUntil([&] { return tiles(game).size() == cells; }, 3));
}

// Opens a fixed level with "nivel" stored and lets the deal finish.
inline void openFixed(HeadlessGame& game, int nivel) {
    ensureScenes(game);
    game.prefs().setInt(k::nivel, nivel);
    game.open("Memory game");
    finishDeal(game);
}

// Opens the extra mode at stored index `v` with `score`; presses PLAY and lets the deal finish
// unless `press` is off.
inline void openExtra(HeadlessGame& game, int v, int score, bool press = true) {
    ensureScenes(game);
    game.prefs().setInt(k::memoryPuzzleLevel, v);
    game.prefs().setInt(k::memoryPuzzleScore, score);
    game.open("Memory game levels");
    game.step();
    if (!press) return;
    game.tap("botonStart");
    finishDeal(game);
}

// Turns both tiles of each of the first `count` pairs (all when negative), `gap` seconds apart
// from one pair to the next.
inline void playPairs(HeadlessGame& game, int count = -1, double gap = 0.8) {
    auto pairs = pairsOnBoard(game);
    int played = 0;
    for (auto& [index, both] : pairs) {
        if (count >= 0 && played == count) break;
        if (both.size() != 2) {
            ADD_FAILURE() << "pair " << index << " has " << both.size() << " tiles on the board";
            return;
        }
        tapTile(game, both[0]);
        tapTile(game, both[1]);
        game.stepSeconds(gap);
        ++played;
    }
}

// Plays a whole round and steps until the result is up or an interstitial covers the game.
inline void playRound(HeadlessGame& game) {
    playPairs(game);
    game.stepUntil([&] { return resultShown(game) || game.ads().interstitialShowing(); }, 5);
}

}  // namespace pairs::memory_test
