#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sudoku/grader.h"
#include "sudoku/grid.h"
#include "sudoku/play.h"

namespace pairs::sudoku {

// An unfinished puzzle as the store keeps it: enough to show it again as it was left.
struct SavedPuzzle {
    Grid grid;  // solution, clues and the digits shown
    Marks marks{};
    int32_t seconds = 0;  // time played
    Difficulty difficulty = Difficulty::easy;
    int32_t hints = 0;
};

// One line of text: a version, then the grid's digits, clues, entries, marks and the numbers.
std::string encode(const SavedPuzzle& saved);
// The puzzle of a text that `encode` wrote; none for anything else, a damaged or inconsistent
// text included (a solution that breaks the rules, a clue that differs from it).
std::optional<SavedPuzzle> decode(std::string_view text);

}  // namespace pairs::sudoku
