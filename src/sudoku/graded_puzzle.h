#pragma once

#include <cstdint>

#include "platform/engine/services.h"
#include "sudoku/clue_generator.h"
#include "sudoku/grader.h"

namespace pairs::sudoku {

// Puzzles drawn, and clue passes made over all of them, before the search settles for the
// nearest grade it has seen.
inline constexpr int32_t kGradeDrawLimit = 1000;
inline constexpr int32_t kGradePassBudget = 3000;

struct GradedOutcome {
    int32_t draws = 0;          // puzzles made
    Difficulty grade{};         // the grade of the puzzle kept
    bool drawLimitHit = false;  // none had the grade; the grid holds the nearest one
    ClueOutcome clues;          // the clue passes of the puzzle kept
};

// Puzzles made as the board makes them, clue passes down to `maxClues` on the grid's solution
// (and on fresh solutions as it goes), until one has the grade `wanted`; after `drawLimit` draws or
// `kGradePassBudget` passes, the one nearest to it.
GradedOutcome drawGraded(Grid& grid, clueGenerator type, int32_t maxClues, Difficulty wanted,
                         engine::Random& random, int32_t drawLimit = kGradeDrawLimit);

}  // namespace pairs::sudoku
