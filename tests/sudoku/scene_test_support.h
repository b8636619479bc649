#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sudoku/drag_number.h"
#include "sudoku/sudoku.h"
#include "sudoku/sudoku_names.h"
#include "testing/headless_game.h"

// Plays the sudoku scene through the headless driver: real drags, taps and keys.
namespace pairs::sudoku_test {

using engine::Object;
using engine::Vec2;
using headless::HeadlessGame;
using headless::HeadlessOptions;

inline HeadlessOptions sudokuScene(uint32_t seed = 1) {
    HeadlessOptions o;
    o.openScene = "Sudoku";
    o.seed = seed;
    return o;
}

inline Sudoku& controller(HeadlessGame& game) {
    Sudoku* s = game.engine().findObjectOfType<Sudoku>();
    EXPECT_NE(s, nullptr);
    return *s;
}

inline engine::Image& imageOf(HeadlessGame& game, int position) {
    return *game.find(std::to_string(position))->getComponent<engine::Image>();
}
inline engine::Image& coverOf(HeadlessGame& game, int position) {
    return *game.find(std::to_string(position))->child(1)->getComponent<engine::Image>();
}
inline bool outlined(HeadlessGame& game, int position) {
    return game.find(std::to_string(position))->getComponent<engine::Outline>()->enabled();
}

// Waits for the covers to be gone and the whole tray to show; openPlaying first starts the
// game with "max clues" = maxClues (0: nothing stored).
inline void waitPlaying(HeadlessGame& game) {
    ASSERT_TRUE(game.stepUntil(
        [&] {
            Sudoku* s = game.engine().findObjectOfType<Sudoku>();
            return s && !s->fade && s->numbers && s->numbers->activeSelf() &&
                   s->numbers->child(0)->activeSelf() && s->cells.size() == 81 && s->cells[0].label;
        },
        10));
}
inline void openPlaying(HeadlessGame& game, int32_t maxClues = 0) {
    if (maxClues != 0) game.prefs().setInt(sudoku::kMaxCluesKey, maxClues);
    game.start();
    waitPlaying(game);
}

// The first non-clue position (from `from`), and the first clue position.
inline int firstEmpty(Sudoku& s, int from = 0) {
    for (int i = from; i < 81; ++i)
        if (!s.cells[static_cast<size_t>(i)].clue) return i;
    return -1;
}
inline int firstClue(Sudoku& s) {
    for (int i = 0; i < 81; ++i)
        if (s.cells[static_cast<size_t>(i)].clue) return i;
    return -1;
}

inline std::string shown(Sudoku& s, int position) {
    return s.cells[static_cast<size_t>(position)].label->text;
}

// True when some log line holds `part`.
inline bool logHas(HeadlessGame& game, const std::string& part) {
    for (const std::string& line : game.log().texts())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// A digit that is not the cell's solution.
inline std::string wrongDigit(Sudoku& s, int position) {
    return std::to_string(s.cells[static_cast<size_t>(position)].solution % 9 + 1);
}

}  // namespace pairs::sudoku_test
