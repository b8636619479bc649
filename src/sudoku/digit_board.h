#pragma once

#include <array>
#include <cstdint>

#include "sudoku/cell_set.h"
#include "sudoku/positions.h"
#include "sudoku/units.h"

namespace pairs::sudoku {

// A search state: where each digit may still go, one set of cells per digit, so that a
// placement and the naked and hidden singles are a few operations on whole sets.
struct DigitBoard {
    std::array<CellSet, 9> can{};     // cells that may take digit d + 1, read with `open`
    std::array<CellSet, 9> placed{};  // cells that hold digit d + 1
    std::array<int8_t, 9> count{};    // how many cells hold digit d + 1
    CellSet open = CellSet::all();    // cells without a digit

    // The board of the digits shown; false when two of them clash.
    static bool of(const Digits& shown, DigitBoard& board);

    CellSet candidates(int d) const { return can[d] & open; }

    // Puts digit d + 1, which must be a candidate there, in open cell p.
    void place(int p, int d) {
        open &= ~CellSet::of(p);
        can[d] &= ~kUnits.peers[p];
        placed[d] |= CellSet::of(p);
        ++count[d];
    }

    // The board without the digit of placed cell p, as if it had never been placed.
    DigitBoard without(int p) const;

    // Places naked singles, and hidden singles of the boxes, until none is left; false on a
    // contradiction (a cell or a box left without a place for a digit it needs).
    bool settle();

    // An open cell of `among` with the fewest candidates, preferring two, then three.
    int branchCell(CellSet among) const;
};

// A full grid that a search for one completion tries to end with.
struct GridHint {
    std::array<CellSet, 9> cells{};  // where the grid has digit d + 1

    explicit GridHint(const Digits& grid);

    // The open cells that may not take the grid's digit; when there are none, the grid's
    // digits complete the board.
    CellSet clashes(const DigitBoard& board) const;
};

// Completions of `board`, searched depth-first and counted up to `limit`. With a hint (for a
// limit of 1) it branches only where the hint clashes, which stays complete and ends as soon
// as the hint fits all the open cells.
int completions(DigitBoard board, int limit, const GridHint* hint = nullptr);

}  // namespace pairs::sudoku
