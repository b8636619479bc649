#pragma once

#include <string_view>

// The sudoku's own scene name and store keys; nothing outside the module uses them.
namespace pairs::scenes {
inline constexpr const char* sudoku = "Sudoku";
}  // namespace pairs::scenes

namespace pairs::keys {
inline constexpr std::string_view maxClues = "max clues";
// The grade of the next puzzle: 0 easy, 1 medium, 2 hard.
inline constexpr std::string_view sudokuDifficulty = "sudoku difficulty";
// The unfinished puzzle, as sudoku::encode writes it; "" when there is none.
inline constexpr std::string_view sudokuSaved = "sudoku saved";
// Puzzles solved without the solution shown.
inline constexpr std::string_view sudokuSolved = "sudoku solved";
// Best time in whole seconds of each grade; absent until one is solved.
inline constexpr std::string_view sudokuBestEasy = "sudoku best easy";
inline constexpr std::string_view sudokuBestMedium = "sudoku best medium";
inline constexpr std::string_view sudokuBestHard = "sudoku best hard";
}  // namespace pairs::keys
