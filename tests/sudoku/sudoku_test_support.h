#pragma once

#include <gtest/gtest.h>

#include <string>

#include "plain_sudoku.h"
#include "reference_solver.h"
#include "sudoku/grid.h"

namespace pairs::sudoku {

// The digits of a list of 81 positions, read row by row.
inline RowMajor readingOrder(const Digits& digits) {
    RowMajor out{};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) out[9 * r + c] = digits[position(r, c)];
    }
    return out;
}

// The plain records' solution digits, clue flags and shown digits as a grid.
inline Grid gridOf(const plain::Sudoku& s) {
    Grid g;
    for (int i = 0; i < kCells; ++i) {
        g.solution[i] = static_cast<uint8_t>(s.cells[i].solution);
        g.clue[i] = s.cells[i].clue;
        g.shown[i] = s.cells[i].text.empty() ? 0 : static_cast<uint8_t>(s.cells[i].text[0] - '0');
    }
    return g;
}

// 81 characters, row by row, "." for an empty cell: readable in a failure message.
inline std::string line(const Digits& digits) {
    std::string out;
    for (const uint8_t d : readingOrder(digits)) out += d ? static_cast<char>('0' + d) : '.';
    return out;
}

// True when every row, column and box of the layout holds each digit once.
inline bool validSolution(const Digits& solution) {
    const RowMajor rm = readingOrder(solution);
    for (int k = 0; k < 9; ++k) {
        unsigned row = 0, column = 0, box = 0;
        for (int j = 0; j < 9; ++j) {
            row |= 1u << rm[9 * k + j];
            column |= 1u << rm[9 * j + k];
            box |= 1u << rm[9 * (3 * (k / 3) + j / 3) + 3 * (k % 3) + j % 3];
        }
        if (row != 0x3FE || column != 0x3FE || box != 0x3FE) return false;
    }
    return true;
}

}  // namespace pairs::sudoku
