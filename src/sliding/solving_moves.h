#pragma once

#include "game/module.h"

namespace pairs {

// Plays the sliding picture as a player who knows the way: slides the piece the solver
// names next, then goes on to the next picture.
Solver slidingSolver();

}  // namespace pairs
