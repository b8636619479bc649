#pragma once

#include "sudoku/cell_set.h"
#include "sudoku/positions.h"

namespace pairs::sudoku {

// The 27 units in one numbering: rows 0 to 8, columns 9 to 17, boxes 18 to 26.
struct UnitTables {
    std::array<Unit, 27> cells{};                     // the positions of each unit
    std::array<CellSet, 27> sets{};                   // the same as sets
    std::array<std::array<uint8_t, 3>, kCells> of{};  // row, column and box of each position
    std::array<CellSet, kCells> peers{};              // the 20 other cells that share a unit
};

constexpr UnitTables makeUnitTables() {
    UnitTables t{};
    for (int k = 0; k < 9; ++k) {
        t.cells[k] = rowUnit(k);
        t.cells[9 + k] = columnUnit(k);
        t.cells[18 + k] = boxUnit(k);
    }
    for (int u = 0; u < 27; ++u) {
        for (const uint8_t m : t.cells[u]) t.sets[u] |= CellSet::of(m);
    }
    for (int n = 0; n < kCells; ++n) {
        t.of[n] = {static_cast<uint8_t>(rowOf(n)), static_cast<uint8_t>(9 + columnOf(n)),
                   static_cast<uint8_t>(18 + boxOf(n))};
        for (const uint8_t u : t.of[n]) t.peers[n] |= t.sets[u];
        t.peers[n] &= ~CellSet::of(n);
    }
    return t;
}

inline constexpr UnitTables kUnits = makeUnitTables();

}  // namespace pairs::sudoku
