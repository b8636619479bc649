/*
 * Judges a board by testing the lines in their fixed order and by looking for empty cells.
 */
#include "tictactoe/lines.h"

#include <algorithm>

namespace pairs::tictactoe {

std::optional<Line> firstCompleteLine(const Cells& cells) {
    for (const Line& line : kLines) {
        const int32_t owner = cells[static_cast<size_t>(line[0])];
        // Three empty cells are equal too, so without the test for 0 an empty board would count as
        // won.
        if (owner != 0 && cells[static_cast<size_t>(line[1])] == owner &&
            cells[static_cast<size_t>(line[2])] == owner) {
            return line;
        }
    }
    return std::nullopt;
}

bool full(const Cells& cells) {
    return std::none_of(cells.begin(), cells.end(), [](int32_t c) { return c == 0; });
}

}  // namespace pairs::tictactoe
