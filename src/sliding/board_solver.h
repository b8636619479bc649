#pragma once

#include <vector>

namespace pairs::sliding {

// A solver apart from the game's rules, for tests and for the random-input driver: places the
// pieces row by row, the last two rows column by column, and finishes on the bottom-right 2 × 2,
// each step a breadth-first search of the empty slot's moves. pieceAt[slot] is the piece on it
// (piece n belongs on slot n) or -1; the moves are applied to pieceAt and, when `moves` is given,
// listed there as the slots the empty slot moved to (each time, the piece on that slot slides into
// the gap). False when the board cannot be solved.
bool solveBoard(int side, std::vector<int>& pieceAt, std::vector<int>* moves = nullptr);

}  // namespace pairs::sliding
