#pragma once

#include <cstdint>
#include <string_view>

#include "platform/prefs/pref_store.h"
#include "sudoku/grader.h"

namespace pairs::sudoku {

// The store key of a grade's best time.
std::string_view bestKey(Difficulty d);

// Counts a solved puzzle, keeps its time when it beats the grade's best, and forgets the
// unfinished puzzle, all as one change. True when the time is a new best.
bool recordSolved(platform::PrefStore& store, Difficulty d, int32_t seconds);

// The line on the "Puzzles" card: puzzles solved and the best time of the chosen grade; ""
// before the first one is solved.
std::string progressLine(platform::PrefStore& store, std::string_view code);

}  // namespace pairs::sudoku
