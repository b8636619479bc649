/*
 * Loads the shown digits into a DigitBoard and counts completions, capped at two.
 */
#include "sudoku/solution_counter.h"

#include "sudoku/digit_board.h"

namespace pairs::sudoku {

int countCompletions(const Digits& shown) {
    DigitBoard board;
    if (!DigitBoard::of(shown, board)) return 0;
    return completions(board, 2);
}

}  // namespace pairs::sudoku
