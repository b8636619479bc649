#pragma once

#include <array>
#include <cstdint>

#include "sudoku/digit_board.h"
#include "sudoku/positions.h"

namespace pairs::sudoku {

// Clues of one solution taken away one at a time, each only when the puzzle keeps exactly one
// completion: what a count of up to two completions decides, for less.
class ClueRemoval {
public:
    // `shown` holds the clues, all of them digits of the full grid `solution`, and has the
    // solution as its only completion.
    ClueRemoval(const Digits& solution, const Digits& shown);

    // Empties the clue `cell`, and keeps it empty when the completion stays unique; true when
    // it did.
    bool tryRemove(int cell);

    const Digits& shown() const { return shown_; }

private:
    bool otherCompletion(const DigitBoard& trial, int cell, int d) const;
    bool pairSwap(int cell, uint16_t others) const;
    bool lineTrade(int cell) const;

    Digits solution_;
    Digits shown_;
    std::array<std::array<uint8_t, 10>, 27> places_{};  // the cell of each digit in each unit
    DigitBoard board_;                                  // the clues, as the search sees them
    GridHint hint_;                                     // the solution, as the search sees it
};

}  // namespace pairs::sudoku
