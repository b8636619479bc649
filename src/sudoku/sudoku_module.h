#pragma once

#include "game/module.h"

namespace pairs {

// The sudoku: its scene and the `--generate sudoku` command.
Module sudokuModule();

}  // namespace pairs
