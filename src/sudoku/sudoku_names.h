#pragma once

#include <string_view>

// The sudoku's own scene name and store keys; nothing outside the module uses them.
namespace pairs::scenes {
inline constexpr const char* sudoku = "Sudoku";
}  // namespace pairs::scenes

namespace pairs::keys {
inline constexpr std::string_view maxClues = "max clues";
}  // namespace pairs::keys
