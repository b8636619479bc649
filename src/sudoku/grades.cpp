/*
 * Translates grades to names and back. The reverse lookup compares with the forward one, so both
 * share one exact, lower-case spelling.
 */
#include "sudoku/grades.h"

namespace pairs::sudoku {

std::string_view difficultyName(Difficulty d) {
    switch (d) {
        case Difficulty::easy:
            return "easy";
        case Difficulty::medium:
            return "medium";
        case Difficulty::hard:
            return "hard";
    }
    // Reached only by a value outside the three grades.
    return "easy";
}

std::optional<Difficulty> difficultyNamed(std::string_view name) {
    for (const Difficulty d : {Difficulty::easy, Difficulty::medium, Difficulty::hard})
        if (difficultyName(d) == name) return d;
    return std::nullopt;
}

}  // namespace pairs::sudoku
