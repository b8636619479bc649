#pragma once

#include <vector>

#include "platform/engine/services.h"
#include "tictactoe/lines.h"

namespace pairs::tictactoe {

// Who plays player two: another player on the same device, or the computer at one of three
// strengths. Stored by number, so the order stays.
enum class Mode { twoPlayers = 0, easy = 1, medium = 2, perfect = 3 };
inline constexpr int kModeCount = 4;

// The empty cells, in index order.
std::vector<int> freeCells(const Cells& cells);

// A cell that completes a line for `player` at once; the first in index order, or none.
std::optional<int> winningCell(const Cells& cells, int player);

// Every move of `player` (1 or 2, whose turn it is) that keeps the best result both sides can
// force from here, a quicker win or a later loss counting as better. Empty when the game is
// over.
std::vector<int> perfectMoves(const Cells& cells, int player);

// The computer's move for `player` in an open game: easy plays any free cell; medium wins when
// it can, blocks the other's win when it must, and otherwise plays any free cell; perfect plays
// one of the perfect moves. The choice among equals is random.
int computerMove(Mode mode, const Cells& cells, int player, engine::Random& random);

}  // namespace pairs::tictactoe
