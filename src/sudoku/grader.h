#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "sudoku/positions.h"

namespace pairs::sudoku {

// How hard a puzzle is, by the techniques a solve by hand needs: singles alone (easy), locked
// candidates or naked and hidden pairs beside them (medium), or more (hard).
enum class Difficulty : int32_t { easy = 0, medium = 1, hard = 2 };

// The ways a cell's digit is found, easiest first.
enum class Technique : int32_t {
    nakedSingle,       // one digit is left for the cell
    hiddenSingle,      // the cell is the one place left for a digit in a row, column or box
    lockedCandidates,  // a digit held to one line of a box, or one box of a line
    nakedPair,         // two cells of a unit holding the same two digits only
    hiddenPair,        // two digits of a unit with the same two places only
};

// True when naked and hidden singles alone fill the puzzle: the easy grade, and less work.
bool singlesSolve(const Digits& puzzle);

// The grade of a puzzle (0 for an empty cell) that has exactly one solution.
Difficulty grade(const Digits& puzzle);

// One cell that the techniques decide on the board shown.
struct Step {
    int cell = 0;
    int digit = 0;
    Technique technique = Technique::nakedSingle;  // the hardest the step needed
};

// The next cell to fill on a board whose digits all agree with one solution: a single, or a
// single that locked candidates and pairs open; none when those do not reach one.
std::optional<Step> nextStep(const Digits& shown);

}  // namespace pairs::sudoku
