#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pairs::sliding {

// A picture left unfinished, as the store keeps it between scenes and runs. Boards are written
// as slotOfPiece: the slot of piece 0, 1, ….
struct SavedSlide {
    int level = 0;
    int moves = 0;
    // The deal, for a restart.
    std::vector<int> start;
    std::vector<int> board;
};

// "level|moves|start|board", the boards as slots joined by commas: "0|2|3,1,0,2,4,5,6,7|…".
std::string encodeSlide(const SavedSlide& saved);

// The game that text holds for a side × side board, if it is one: a solvable deal with the
// corner empty and a board reachable from it.
std::optional<SavedSlide> decodeSlide(std::string_view text, int side);

}  // namespace pairs::sliding
