#include "sliding/sliding_board.h"

#include <array>

namespace pairs::sliding {

std::optional<int> neighbour(int side, int slot, int step) {
    const int next = slot + step;
    if (next < 0 || next >= side * side) return std::nullopt;
    if (step == 1 || step == -1) {
        if (next / side != slot / side) return std::nullopt;
    } else if (step != side && step != -side) {
        return std::nullopt;
    }
    return next;
}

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
    if (slot == from) return true;
    if (slot < 0 || slot >= slotCount() || pieceAt(slot)) return false;
    pieceAt_[static_cast<size_t>(from)] = -1;
    pieceAt_[static_cast<size_t>(slot)] = piece;
    slotOfPiece_[static_cast<size_t>(piece)] = slot;
    return true;
}

bool SlidingBoard::complete() const {
    for (size_t piece = 0; piece < slotOfPiece_.size(); ++piece) {
        if (slotOfPiece_[piece] != static_cast<int>(piece)) return false;
    }
    return true;
}

}  // namespace pairs::sliding
