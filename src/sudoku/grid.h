#pragma once

#include "sudoku/positions.h"

namespace pairs::sudoku {

// The working digits of the sudoku board, mirrored to the cells' labels when it is painted.
struct Grid {
    Digits solution{};                // the generated solution; 0 while not filled
    std::array<bool, kCells> clue{};  // the cell is a given
    Digits shown{};                   // what the cell's label shows; 0 for ""
};

// Peer tests: true when no other cell of n's row, column or box holds `number`, comparing the
// solution digits, or with `checkingClues` the digits shown. An empty cell never conflicts.
bool horizontal(const Grid& grid, int number, int n, bool checkingClues);
bool vertical(const Grid& grid, int number, int n, bool checkingClues);
bool box(const Grid& grid, int number, int n, bool checkingClues);

}  // namespace pairs::sudoku
