#include "sudoku/fill.h"

#include <bit>
#include <cstdint>

#include "sudoku/units.h"

namespace pairs::sudoku {

bool regenerate(Grid& grid, engine::Random& random) {
    // The digits placed so far in each unit: the three peer tests as bit sets (bit d, digit d).
    std::array<uint32_t, 27> used{};
    for (int i = 0; i < kCells; ++i) {
        grid.clue[i] = true;
        const int start = random.range(1, 10);
        const auto& of = kUnits.of[i];
        const uint32_t free = 0x3FE & ~(used[of[0]] | used[of[1]] | used[of[2]]);
        if (free == 0) return true;
        // The lowest free digit from the start digit up, else the lowest free digit.
        const uint32_t fromStart = free & (~0u << start);
        const int digit = std::countr_zero(fromStart ? fromStart : free);
        grid.solution[i] = static_cast<uint8_t>(digit);
        used[of[0]] |= 1u << digit;
        used[of[1]] |= 1u << digit;
        used[of[2]] |= 1u << digit;
    }
    return false;
}

// An attempt reads none of the digits it overwrites, so one clearing serves every attempt.
void generate(Grid& grid, engine::Random& random) {
    grid = Grid{};
    while (regenerate(grid, random)) {
    }
}

void refill(Grid& grid, engine::Random& random) {
    grid.solution.fill(0);
    while (regenerate(grid, random)) {
    }
}

}  // namespace pairs::sudoku
