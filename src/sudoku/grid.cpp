/*
 * Tests whether a digit may stand in a cell, through one scan that the row, column and box checks
 * share.
 */
#include "sudoku/grid.h"

#include "sudoku/units.h"

namespace pairs::sudoku {
namespace {

// Unit k of n: 0 its row, 1 its column, 2 its box.
bool unitFree(const Grid& grid, int k, int number, int n, bool checkingClues) {
    const Digits& digits = checkingClues ? grid.shown : grid.solution;
    for (const uint8_t m : kUnits.cells[kUnits.of[n][k]]) {
        // The cell itself is skipped, so a digit already written in n does not conflict with
        // itself.
        if (m != n && digits[m] != 0 && digits[m] == number) return false;
    }
    return true;
}

}  // namespace

bool horizontal(const Grid& grid, int number, int n, bool checkingClues) {
    return unitFree(grid, 0, number, n, checkingClues);
}

bool vertical(const Grid& grid, int number, int n, bool checkingClues) {
    return unitFree(grid, 1, number, n, checkingClues);
}

bool box(const Grid& grid, int number, int n, bool checkingClues) {
    return unitFree(grid, 2, number, n, checkingClues);
}

}  // namespace pairs::sudoku
