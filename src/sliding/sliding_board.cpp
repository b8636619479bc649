/*
 * Keeps track of which piece lies on which slot and moves pieces into the gap. The board is held
 * twice, by piece and by slot; put changes both together and slide goes through put, so the two
 * agree. The gap is not stored but found by scanning for -1. reachable works on the bare list of
 * slots, so it can be asked before a board is built.
 */
#include "sliding/sliding_board.h"

#include <array>

namespace pairs::sliding {

std::optional<int> neighbour(int side, int slot, int step) {
    const int next = slot + step;
    if (next < 0 || next >= side * side) return std::nullopt;
    if (step == 1 || step == -1) {
        // On side 3, slot 2 plus 1 is slot 3, which starts the next row and so is no neighbour.
        if (next / side != slot / side) return std::nullopt;
    } else if (step != side && step != -side) {
        return std::nullopt;
    }
    return next;
}

bool reachable(int side, const std::vector<int>& slotOfPiece) {
    const int slots = side * side;
    if (side < 2 || static_cast<int>(slotOfPiece.size()) != slots - 1) return false;
    std::vector<int> pieceAt(static_cast<size_t>(slots), -1);
    for (size_t piece = 0; piece < slotOfPiece.size(); ++piece) {
        const int slot = slotOfPiece[piece];
        // A slot already taken means two pieces share it. Past this loop exactly one slot is left
        // empty.
        if (slot < 0 || slot >= slots || pieceAt[static_cast<size_t>(slot)] >= 0) return false;
        pieceAt[static_cast<size_t>(slot)] = static_cast<int>(piece);
    }
    // The empty slot reads as the last piece, the one that belongs bottom right.
    int empty = 0;
    for (int k = 0; k < slots; ++k)
        if (pieceAt[static_cast<size_t>(k)] < 0) {
            pieceAt[static_cast<size_t>(k)] = slots - 1;
            empty = k;
        }
    long inversions = 0;
    for (size_t p = 0; p < pieceAt.size(); ++p)
        for (size_t q = p + 1; q < pieceAt.size(); ++q)
            if (pieceAt[q] < pieceAt[p]) ++inversions;
    const int distance = (side - 1 - empty / side) + (side - 1 - empty % side);
    // A slide swaps the gap with a piece, which flips the parity of the inversions, and moves the
    // gap by one, which flips that of the distance, so the sum keeps the even parity of the solved
    // board. On side 3 with only piece 7 moved, to slot 8, there is 1 inversion and a distance of
    // 1: reachable.
    return (inversions + distance) % 2 == 0;
}

// The slots must be distinct and on the board, as reachable checks.
SlidingBoard::SlidingBoard(int side, const std::vector<int>& slotOfPiece)
    : side_(side), slotOfPiece_(slotOfPiece), pieceAt_(static_cast<size_t>(side * side), -1) {
    for (size_t piece = 0; piece < slotOfPiece_.size(); ++piece) {
        pieceAt_[static_cast<size_t>(slotOfPiece_[piece])] = static_cast<int>(piece);
    }
}

std::optional<int> SlidingBoard::pieceAt(int slot) const {
    if (slot < 0 || slot >= slotCount()) return std::nullopt;
    const int piece = pieceAt_[static_cast<size_t>(slot)];
    if (piece < 0) return std::nullopt;
    return piece;
}

std::vector<int> SlidingBoard::numbersInSlotOrder() const {
    std::vector<int> numbers;
    numbers.reserve(slotOfPiece_.size());
    for (int piece : pieceAt_) {
        if (piece >= 0) numbers.push_back(piece + 1);
    }
    return numbers;
}

std::optional<int> SlidingBoard::emptyNeighbourStep(int slot) const {
    for (int step : std::array{1, -1, side_, -side_}) {
        const std::optional<int> next = neighbour(side_, slot, step);
        if (next && !pieceAt(*next)) return step;
    }
    return std::nullopt;
}

bool SlidingBoard::put(int piece, int slot) {
    const int from = slotOf(piece);
    // Comes before the test for a free slot, which the piece's own slot would fail.
    if (slot == from) return true;
    if (slot < 0 || slot >= slotCount() || pieceAt(slot)) return false;
    pieceAt_[static_cast<size_t>(from)] = -1;
    pieceAt_[static_cast<size_t>(slot)] = piece;
    slotOfPiece_[static_cast<size_t>(piece)] = slot;
    return true;
}

int SlidingBoard::emptySlot() const {
    for (int k = 0; k < slotCount(); ++k)
        if (pieceAt_[static_cast<size_t>(k)] < 0) return k;
    return -1;
}

int SlidingBoard::slide(int slot) {
    const int empty = emptySlot();
    if (slot < 0 || slot >= slotCount() || empty < 0 || slot == empty) return 0;
    int step = 0;
    if (slot / side_ == empty / side_) step = slot > empty ? 1 : -1;
    if (slot % side_ == empty % side_) step = slot > empty ? side_ : -side_;
    if (step == 0) return 0;
    int moved = 0;
    // Starts at the gap so that each piece finds its target free. On side 3 with the gap on 8 and
    // `slot` 6, the piece on 7 goes to 8, then the one on 6 to 7: 2 moved, and the gap ends on 6.
    for (int gap = empty; gap != slot; gap += step, ++moved) put(*pieceAt(gap + step), gap);
    return moved;
}

std::optional<int> SlidingBoard::arrowSlot(Arrow arrow) const {
    const int empty = emptySlot();
    switch (arrow) {
        case Arrow::left:
            // The piece to the right of the gap is the one that can move left, so the step is
            // opposite to the arrow.
            return neighbour(side_, empty, 1);
        case Arrow::right:
            return neighbour(side_, empty, -1);
        case Arrow::up:
            return neighbour(side_, empty, side_);
        case Arrow::down:
            return neighbour(side_, empty, -side_);
    }
    return std::nullopt;
}

bool SlidingBoard::complete() const {
    for (size_t piece = 0; piece < slotOfPiece_.size(); ++piece) {
        if (slotOfPiece_[piece] != static_cast<int>(piece)) return false;
    }
    return true;
}

}  // namespace pairs::sliding
