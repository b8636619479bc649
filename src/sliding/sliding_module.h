#pragma once

#include "game/module.h"

namespace pairs {

// The sliding picture puzzle.
Module slidingModule();

}  // namespace pairs
