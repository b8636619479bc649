#pragma once

// The sudoku scene's name.
namespace pairs::sudoku {

inline constexpr const char* kScene = "Sudoku";

}  // namespace pairs::sudoku
