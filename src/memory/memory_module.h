#pragma once

#include "game/module.h"

namespace pairs {

// The memory game: the fixed levels and the extra mode.
Module memoryModule();

}  // namespace pairs
