#pragma once

#include "game/how_to_play.h"

namespace pairs::sudoku {

// How the sudoku plays: its lines and its picture, a box with a number on its way to a cell.
HowToPlay help();

}  // namespace pairs::sudoku
