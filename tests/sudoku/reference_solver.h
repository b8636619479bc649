#pragma once

#include <array>
#include <cstdint>

namespace pairs::sudoku {

// A board in reading order, row by row: 0 for an empty cell.
using RowMajor = std::array<uint8_t, 81>;

// Completions of `board`, counted up to `limit`, by a search of its own: cell-by-cell
// candidates in reading order, fewest first, no shared code with the module under test.
int referenceCompletions(const RowMajor& board, int limit);

}  // namespace pairs::sudoku
