#pragma once

#include "game/module.h"

namespace pairs {

// Plays the word search as a player who sees every word: picks a category, draws each word
// from its first letter to its last and goes on to the next level.
Solver wordSearchSolver();

}  // namespace pairs
