#pragma once

#include "platform/engine/engine.h"

namespace pairs {

// "Tic Tac Toe": two players, one board, a new game by the restart button.
void buildTicTacToeScene(engine::Engine& engine);

}  // namespace pairs
