#pragma once

#include <string_view>

// The sudoku scene's name and what it keeps in the preference store.
namespace pairs::sudoku {

inline constexpr const char* kScene = "Sudoku";

// The clue limit of the next puzzle.
inline constexpr std::string_view kMaxCluesKey = "max clues";
// The grade of the next puzzle: 0 easy, 1 medium, 2 hard.
inline constexpr std::string_view kDifficultyKey = "sudoku difficulty";
// The unfinished puzzle, as sudoku::encode writes it; "" when there is none.
inline constexpr std::string_view kSavedKey = "sudoku saved";
// Set once the player saw how the sudoku plays.
inline constexpr std::string_view kHelpSeenKey = "sudoku help seen";
// Puzzles solved without the solution shown.
inline constexpr std::string_view kSolvedKey = "sudoku solved";
// Best time in whole seconds of each grade; absent until one is solved.
inline constexpr std::string_view kBestEasyKey = "sudoku best easy";
inline constexpr std::string_view kBestMediumKey = "sudoku best medium";
inline constexpr std::string_view kBestHardKey = "sudoku best hard";

}  // namespace pairs::sudoku
