#pragma once

#include <optional>
#include <vector>

namespace pairs::sliding {

// The slot one step away from `slot` on a side × side board (steps 1 and −1 stay in the row,
// side and −side cross rows), or none off the board; diagonals are no step at all.
std::optional<int> neighbour(int side, int slot, int step);

// An arrow key: the piece beside the empty slot on the far side moves that way into it.
enum class Arrow { up, down, left, right };

// Whether pieces standing on slotOfPiece (piece n on slotOfPiece[n], side × side − 1 pieces,
// one slot empty anywhere) can be slid back into order: the permutation's parity matches the
// empty slot's distance from the bottom-right corner. False for anything not such a board.
bool reachable(int side, const std::vector<int>& slotOfPiece);

// Which piece lies on which slot. Slots and pieces count from 0 in reading order; the piece
// that belongs on slot n is piece n (it shows the number n + 1), and the last slot has no piece.
class SlidingBoard {
public:
    // Piece n lies on slotOfPiece[n]; every other slot is empty.
    SlidingBoard(int side, const std::vector<int>& slotOfPiece);

    int side() const { return side_; }
    int slotCount() const { return side_ * side_; }
    std::optional<int> pieceAt(int slot) const;
    int slotOf(int piece) const { return slotOfPiece_[static_cast<size_t>(piece)]; }

    // The numbers of the pieces in slot order, the empty slot left out.
    std::vector<int> numbersInSlotOrder() const;

    // The step to an empty neighbour of `slot`, tried in the order 1, −1, side, −side.
    std::optional<int> emptyNeighbourStep(int slot) const;

    // Puts `piece` on `slot` if that slot is free or already its own; false otherwise.
    bool put(int piece, int slot);

    // The slot without a piece.
    int emptySlot() const;
    // Slides the piece on `slot` and every piece between it and the empty slot one step toward
    // it, when `slot` shares the empty slot's row or column: the number of pieces moved, 0 when
    // none can.
    int slide(int slot);
    // The slot whose piece `arrow` moves into the empty slot; none at the board's edge.
    std::optional<int> arrowSlot(Arrow arrow) const;
    const std::vector<int>& slotOfPiece() const { return slotOfPiece_; }

    // Every piece lies on its own slot.
    bool complete() const;

private:
    int side_;
    std::vector<int> slotOfPiece_;
    std::vector<int> pieceAt_;  // -1 on an empty slot
};

}  // namespace pairs::sliding
