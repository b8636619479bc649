#include "sudoku/graded_puzzle.h"

#include <cstdlib>

#include "sudoku/fill.h"

namespace pairs::sudoku {
namespace {

constexpr int32_t kDrawsPerSolution = 8;

}  // namespace

GradedOutcome drawGraded(Grid& grid, clueGenerator type, int32_t maxClues, Difficulty wanted,
                         engine::Random& random, int32_t drawLimit) {
    GradedOutcome nearest;
    Grid kept;
    int distance = 3;
    int32_t passes = 0, draw = 1;
    for (; draw <= drawLimit && passes < kGradePassBudget; ++draw) {
        // A missed draw tries new clues on its solution, as the clue passes do, and a few
        // draws on take a fresh one: the fill costs about as much as a pass.
        if (draw > 1 && (draw - 1) % kDrawsPerSolution == 0) {
            generate(grid, random);
        } else {
            grid.clue.fill(true);
            grid.shown = grid.solution;
        }
        const ClueOutcome clues = getClues(grid, type, maxClues, random);
        passes += clues.passes;
        const Difficulty got =
            wanted == Difficulty::easy
                ? (singlesSolve(grid.shown) ? Difficulty::easy : Difficulty::medium)
                : grade(grid.shown);
        if (got == wanted) return {draw, got, false, clues};
        const int off = std::abs(static_cast<int>(got) - static_cast<int>(wanted));
        if (off < distance) {
            distance = off;
            kept = grid;
            nearest = {draw, got, true, clues};
        }
    }
    grid = kept;
    nearest.draws = draw - 1;
    nearest.grade = grade(grid.shown);
    return nearest;
}

}  // namespace pairs::sudoku
