#pragma once

#include <cstdint>

#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace pairs {

// One cell of the sudoku grid. The label's text ("" or one digit) is what the board shows.
struct cell {
    engine::Ref<engine::Text> label;
    int32_t solution = 0;   // 1 to 9; 0 while not filled
    bool clue = false;      // a given: shown, and the player cannot change it
    int32_t gridIndex = 0;  // the box: list position / 9
};

}  // namespace pairs
