/*
 * Deals a board by drawing random permutations and dropping those that cannot be solved.
 * shuffledSlots draws a slot for each piece, numbersInSlotOrder turns that round into the numbers
 * as the board reads, and solvable judges those by their inversions.
 */
#include "sliding/deal.h"

#include <numeric>

namespace pairs::sliding {

std::vector<int> shuffledSlots(int count, engine::Random& random) {
    std::vector<int> left(static_cast<size_t>(count));
    std::iota(left.begin(), left.end(), 0);
    std::vector<int> shuffled;
    shuffled.reserve(left.size());
    for (int i = 0; i < count; ++i) {
        const auto pick = static_cast<size_t>(random.range(0, static_cast<int32_t>(left.size())));
        shuffled.push_back(left[pick]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return shuffled;
}

int64_t inversions(const std::vector<int>& numbers) {
    int64_t count = 0;
    for (size_t p = 0; p < numbers.size(); ++p) {
        for (size_t q = p + 1; q < numbers.size(); ++q) {
            if (numbers[q] < numbers[p]) ++count;
        }
    }
    return count;
}

bool solvable(const std::vector<int>& numbersInSlotOrder) {
    return inversions(numbersInSlotOrder) % 2 == 0;
}

namespace {

// Slots {2, 0, 1} become {2, 3, 1}: piece 0 puts its number 1 on slot 2. The slots must be a
// permutation of 0 … count − 1, since they serve as indices here.
std::vector<int> numbersInSlotOrder(const std::vector<int>& slotOfPiece) {
    std::vector<int> numberAt(slotOfPiece.size(), 0);
    for (size_t piece = 0; piece < slotOfPiece.size(); ++piece) {
        numberAt[static_cast<size_t>(slotOfPiece[piece])] = static_cast<int>(piece) + 1;
    }
    return numberAt;
}

}  // namespace

Deal dealSolvable(int side, engine::Random& random) {
    Deal deal;
    do {
        deal.slotOfPiece = shuffledSlots(side * side - 1, random);
        ++deal.attempts;
    } while (!solvable(numbersInSlotOrder(deal.slotOfPiece)));
    return deal;
}

}  // namespace pairs::sliding
