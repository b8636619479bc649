#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace pairs::tictactoe {

// The board by cell index in reading order: 0 empty, 1 player one's mark, 2 player two's.
using Cells = std::array<int32_t, 9>;
using Line = std::array<int, 3>;

// The lines in the order they are checked: columns and rows alternate, the diagonals last.
inline constexpr std::array<Line, 8> kLines{{
    {0, 3, 6},
    {0, 1, 2},
    {1, 4, 7},
    {3, 4, 5},
    {2, 5, 8},
    {6, 7, 8},
    {0, 4, 8},
    {2, 4, 6},
}};

// The first line in check order whose three cells hold the same player's marks.
std::optional<Line> firstCompleteLine(const Cells& cells);

// No cell is empty.
bool full(const Cells& cells);

}  // namespace pairs::tictactoe
