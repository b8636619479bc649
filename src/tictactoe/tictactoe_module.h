#pragma once

#include "game/module.h"

namespace pairs {

// Two-player tic-tac-toe on one device.
Module tictactoeModule();

}  // namespace pairs
