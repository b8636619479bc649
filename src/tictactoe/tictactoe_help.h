#pragma once

#include "game/how_to_play.h"

namespace pairs::tictactoe {

// How tic-tac-toe plays: its lines and its picture, a board won on a diagonal.
HowToPlay help();

}  // namespace pairs::tictactoe
