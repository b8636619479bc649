#pragma once

#include "game/module.h"

namespace pairs {

// Plays the memory board as a player who remembers every face: turns a pair at a time,
// starts the extra level, takes the rewarded video after a lost one and goes on to the next.
Solver memorySolver();

}  // namespace pairs
