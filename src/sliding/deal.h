#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/services.h"

namespace pairs::sliding {

// The slots 0 … count − 1 in a uniformly random order: each draw takes one of the slots still
// left, so there are count draws of shrinking range.
std::vector<int> shuffledSlots(int count, engine::Random& random);

// Pairs of positions whose numbers stand in the wrong order.
int64_t inversions(const std::vector<int>& numbers);

// With the empty slot bottom right, a board reads in slot order (empty slot left out) is
// solvable exactly when its inversions are even, whatever the side.
bool solvable(const std::vector<int>& numbersInSlotOrder);

struct Deal {
    // slotOfPiece[n]: the slot the piece numbered n + 1 is dealt to; the last slot stays empty.
    std::vector<int> slotOfPiece;
    // How many random deals it took to find a solvable one (about two on average).
    int attempts = 0;
};

// Deals side × side − 1 pieces onto the board again and again until the deal is solvable.
Deal dealSolvable(int side, engine::Random& random);

}  // namespace pairs::sliding
