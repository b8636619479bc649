#pragma once

#include "reference_solver.h"

namespace pairs::sudoku {

// The techniques a solve by hand needs, found the way a player looks for them, on a board in
// reading order with no code shared with the module: 0 when naked and hidden singles fill it,
// 1 when pointing, claiming, naked pairs and hidden pairs beside them do, 2 otherwise.
int handGrade(const RowMajor& board);

}  // namespace pairs::sudoku
