#pragma once

#include "game/module.h"

namespace pairs {

// Plays both sides of the tic-tac-toe board until the game is decided: each turn takes the
// first free cell.
Solver ticTacToeSolver();

}  // namespace pairs
