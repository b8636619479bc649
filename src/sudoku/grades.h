#pragma once

#include <optional>
#include <string_view>

#include "sudoku/grader.h"

namespace pairs::sudoku {

// The grade's name on the command line and in the store: "easy", "medium" or "hard".
std::string_view difficultyName(Difficulty d);
std::optional<Difficulty> difficultyNamed(std::string_view name);

}  // namespace pairs::sudoku
