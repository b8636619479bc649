#pragma once

#include "game/module.h"

namespace pairs {

// Fills the sudoku as a player who knows the solution: drags each missing digit onto its cell.
Solver sudokuSolver();

}  // namespace pairs
