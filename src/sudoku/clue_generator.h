#pragma once

#include <cstdint>

#include "platform/engine/services.h"
#include "sudoku/grid.h"

namespace pairs::sudoku {

// The order in which clues are tried: random, densest neighbourhood first, or one of the two
// chosen by the limit when the scene starts.
enum class clueGenerator : int32_t { simple = 0, efficient = 1, automatic = 2 };

// `automatic` becomes `efficient` for limits below `simpleMinClues`, `simple` otherwise.
clueGenerator resolveClueGenerator(clueGenerator type, int32_t maxClues, int32_t simpleMinClues);

// The number of clue cells.
int32_t clues(const Grid& grid);

// Clues in the cell's row, column and box, each taken whole with the cell itself: 0 to 27.
int32_t surroundingClueCount(const Grid& grid, int cell);

// Takes the clue at `cell` away and keeps it out only when the puzzle still has exactly one
// completion. Expects a puzzle whose one completion is the solution, as every pass keeps it.
void checkForClue(Grid& grid, int cell);

// One clue pass: every cell a clue again, then each cell tried once in the strategy's order.
void generateClues(Grid& grid, clueGenerator type, engine::Random& random);

// Passes after which the clue loop settles for the fewest clues it has reached.
inline constexpr int32_t kCluePassLimit = 1000;

struct ClueOutcome {
    int32_t passes = 0;         // passes made
    int32_t clueAttempts = 0;   // passes since the last refill
    bool passLimitHit = false;  // the limit was not reached; the grid holds the best pass
};

// Passes until at most `maxClues` clues remain, the efficient strategy refilling the solution
// every 30 passes; after `passLimit` passes the grid is set back to the pass with the fewest
// clues. Ends with every clue cell showing its digit and every other cell empty.
ClueOutcome getClues(Grid& grid, clueGenerator type, int32_t maxClues, engine::Random& random,
                     int32_t passLimit = kCluePassLimit);

}  // namespace pairs::sudoku
