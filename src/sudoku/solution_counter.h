#pragma once

#include "sudoku/positions.h"

namespace pairs::sudoku {

// Completions of the digits shown (0 for an empty cell), counted up to two: 0 for none, 1 for
// exactly one, 2 for two or more. Shown digits that clash with each other give 0.
int countCompletions(const Digits& shown);

}  // namespace pairs::sudoku
