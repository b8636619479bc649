/*
 * Tests how a sliding puzzle is dealt: slots are drawn for the pieces, and a deal with an odd
 * number of inversions is thrown away and drawn again. Scripted draws fix the exact algorithm, and
 * seeded ones check many deals by having solveBoard play them to the end. A full search of the
 * side 3 boards then confirms that the parity rule and real reachability agree. Boards appear in
 * two forms, the slot of each piece and the piece at each slot, with -1 for the empty one.
 */
#include "sliding/deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <queue>
#include <unordered_set>
#include <vector>

#include "scripted_random.h"
#include "sliding/board_solver.h"

namespace pairs::sliding {
namespace {

// Turns the slot of each piece into the piece at each slot. A slot that no piece names keeps -1,
// so with eight pieces on side 3 slot 8 becomes the empty one.
std::vector<int> pieceAtSlots(int side, const std::vector<int>& slotOfPiece) {
    std::vector<int> pieceAt(static_cast<size_t>(side * side), -1);
    for (size_t piece = 0; piece < slotOfPiece.size(); ++piece) {
        pieceAt[static_cast<size_t>(slotOfPiece[piece])] = static_cast<int>(piece);
    }
    return pieceAt;
}

TEST(SlidingDeal, DrawsOneOfTheSlotsLeftEachTime) {
    // Side 3: eight pieces, eight draws over 8, 7, … 1 slots still left.
    ScriptedRandom random({3, 0, 5, 1, 0, 2, 1, 0});
    // A draw is an index into the slots still left, in ascending order. 3 takes slot 3 and 0 takes
    // slot 0; 5 then points into 1, 2, 4, 5, 6, 7 and takes slot 7.
    EXPECT_EQ(shuffledSlots(8, random), (std::vector<int>{3, 0, 7, 2, 1, 6, 5, 4}));
    const std::vector<std::pair<int32_t, int32_t>> ranges = {{0, 8}, {0, 7}, {0, 6}, {0, 5},
                                                             {0, 4}, {0, 3}, {0, 2}, {0, 1}};
    EXPECT_EQ(random.ranges, ranges);
}

TEST(SlidingDeal, AnOddDealIsDealtAgainFromTheSameSource) {
    // First deal: pieces 1 and 2 swapped, one inversion. Second: the solved order, accepted.
    ScriptedRandom random({1});
    const Deal deal = dealSolvable(3, random);
    EXPECT_EQ(deal.attempts, 2);
    EXPECT_EQ(deal.slotOfPiece, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Two deals of eight draws: the rejected one is drawn to its end and the next starts afresh.
    EXPECT_EQ(random.ranges.size(), 16u);
}

TEST(SlidingDeal, EveryDealIsSolvableAndCoversAllButTheLastSlot) {
    for (int side : {3, 4, 5}) {
        int redeals = 0;
        // Fixed seeds make a failure repeatable.
        for (uint32_t seed = 1; seed <= 150; ++seed) {
            engine::SeededRandom random(seed);
            const Deal deal = dealSolvable(side, random);
            redeals += deal.attempts - 1;
            std::vector<int> slots = deal.slotOfPiece;
            // Sorted, the slots must be 0 to side * side - 2: no slot is used twice and the last
            // is left empty.
            std::ranges::sort(slots);
            std::vector<int> expected(static_cast<size_t>(side * side - 1));
            std::iota(expected.begin(), expected.end(), 0);
            ASSERT_EQ(slots, expected) << "side " << side << " seed " << seed;

            std::vector<int> pieceAt = pieceAtSlots(side, deal.slotOfPiece);
            // The solver moves the pieces within pieceAt itself, so the comparison below checks
            // the final board and not just the returned answer.
            ASSERT_TRUE(solveBoard(side, pieceAt)) << "side " << side << " seed " << seed;
            std::vector<int> solved(pieceAt.size());
            std::iota(solved.begin(), solved.end() - 1, 0);
            solved.back() = -1;
            ASSERT_EQ(pieceAt, solved) << "side " << side << " seed " << seed;
        }
        // About half of all deals are odd; none dealt again would mean the test proves nothing.
        EXPECT_GT(redeals, 30) << "side " << side;
    }
}

TEST(SlidingDeal, TheSolverGivesUpOnASwappedPair) {
    for (int side : {3, 4, 5}) {
        std::vector<int> pieceAt(static_cast<size_t>(side * side), -1);
        std::iota(pieceAt.begin(), pieceAt.end() - 1, 0);
        // One swapped pair is one inversion, an odd board that no moves can solve, so the solver
        // has to stop and return false.
        std::swap(pieceAt[0], pieceAt[1]);
        EXPECT_FALSE(solveBoard(side, pieceAt)) << "side " << side;
    }
}

// Side 3 in full: of the 8! boards with the empty slot bottom right, exactly those that the
// empty slot's moves reach from the solved board count as solvable.
TEST(SlidingDeal, EvenInversionsAreExactlyTheReachableBoardsOfSideThree) {
    using Board = std::array<int8_t, 9>;
    // Packs the nine cells into four bits each, 36 in all. Adding 1 maps the empty slot to 0 and
    // the pieces to 1 to 8, so different boards get different keys.
    auto key = [](const Board& b) {
        uint64_t k = 0;
        for (int8_t c : b) k = k * 16 + static_cast<uint64_t>(c + 1);
        return k;
    };
    Board solved{0, 1, 2, 3, 4, 5, 6, 7, -1};
    std::unordered_set<uint64_t> reached{key(solved)};
    std::queue<Board> open;
    open.push(solved);
    while (!open.empty()) {
        const Board b = open.front();
        open.pop();
        const int e = static_cast<int>(std::ranges::find(b, int8_t{-1}) - b.begin());
        const int r = e / 3, c = e % 3;
        for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
            // Without the column check, a step sideways from the edge would land in the
            // neighbouring row.
            if (r + dr < 0 || r + dr > 2 || c + dc < 0 || c + dc > 2) continue;
            Board next = b;
            std::swap(next[static_cast<size_t>(e)], next[static_cast<size_t>(e + dr * 3 + dc)]);
            // insert tells whether the board is new, so each is queued once and the search ends.
            if (reached.insert(key(next)).second) open.push(next);
        }
    }
    // Half of all arrangements of nine cells: 9! / 2 = 362880 / 2.
    ASSERT_EQ(reached.size(), 181440u);

    std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8};
    int accepted = 0;
    do {
        Board b{};
        // solvable takes piece numbers from 1, while the boards hold them from 0.
        for (size_t i = 0; i < 8; ++i) b[i] = static_cast<int8_t>(numbers[i] - 1);
        b[8] = -1;
        const bool reachable = reached.contains(key(b));
        ASSERT_EQ(solvable(numbers), reachable) << ::testing::PrintToString(numbers);
        // Starting from sorted numbers, the loop visits all 8! = 40320 orders and stops when
        // next_permutation wraps round.
        accepted += reachable ? 1 : 0;
    } while (std::ranges::next_permutation(numbers).found);
    EXPECT_EQ(accepted, 20160);
}

TEST(SlidingDeal, InversionsCountWrongOrderedPairs) {
    EXPECT_EQ(inversions({1, 2, 3}), 0);
    EXPECT_EQ(inversions({2, 1, 3}), 1);
    // All three pairs are in the wrong order: 3 before 2, 3 before 1 and 2 before 1.
    EXPECT_EQ(inversions({3, 2, 1}), 3);
    EXPECT_EQ(inversions({}), 0);
}

}  // namespace
}  // namespace pairs::sliding
