#pragma once

#include "platform/engine/services.h"
#include "sudoku/grid.h"

namespace pairs::sudoku {

// One fill, as on a grid whose solution digits are all 0: cell by cell in list order, one start
// digit drawn from 1 to 9 for each, and the first digit from it upwards (wrapping to 1) that
// fits. Never backtracks. True when a cell had no digit left (the grid must be made again);
// the cells reached so far have their digits and are marked as clues.
bool regenerate(Grid& grid, engine::Random& random);

// A whole solution on fresh cells: fills until one attempt reaches the last cell.
void generate(Grid& grid, engine::Random& random);

// A new solution in place: clears every digit and fills again until an attempt succeeds.
void refill(Grid& grid, engine::Random& random);

}  // namespace pairs::sudoku
