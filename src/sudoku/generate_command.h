#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pairs::sudoku {

// `pairs --generate sudoku N [--max-clues M] [--strategy simple|efficient]
// [--difficulty easy|medium|hard] [--seed S]`: prints N puzzles, one line of 81 characters
// each, row by row, "." for an empty cell. The limit is the game's default (50) unless given,
// the strategy the game's choice for that limit, any grade unless one is asked for, and the
// seed a fresh one. A bad argument is one line on `err` and exit code 2.
int generateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pairs::sudoku
