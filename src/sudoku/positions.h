#pragma once

#include <array>
#include <cstdint>

namespace pairs::sudoku {

// The grid is one list of 81 cells in box-major order: position i is place i % 9 of box i / 9,
// boxes and places both numbered in reading order.
inline constexpr int kCells = 81;

using Digits = std::array<uint8_t, kCells>;  // 0 for an empty cell, else 1 to 9

constexpr int position(int row, int column) {
    return 27 * (row / 3) + 9 * (column / 3) + 3 * (row % 3) + (column % 3);
}
constexpr int boxOf(int position) {
    return position / 9;
}
constexpr int rowOf(int position) {
    return 3 * (position / 27) + (position % 9) / 3;
}
constexpr int columnOf(int position) {
    return 3 * (boxOf(position) % 3) + position % 3;
}

using Unit = std::array<uint8_t, 9>;

// The positions of a row, a column or a box, in reading order.
constexpr Unit rowUnit(int row) {
    Unit u{};
    for (int c = 0; c < 9; ++c) u[c] = static_cast<uint8_t>(position(row, c));
    return u;
}
constexpr Unit columnUnit(int column) {
    Unit u{};
    for (int r = 0; r < 9; ++r) u[r] = static_cast<uint8_t>(position(r, column));
    return u;
}
constexpr Unit boxUnit(int box) {
    Unit u{};
    for (int p = 0; p < 9; ++p) u[p] = static_cast<uint8_t>(9 * box + p);
    return u;
}

}  // namespace pairs::sudoku
