#include "sliding/sliding_board.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pairs::sliding {
namespace {

struct NeighbourCase {
    int side, slot, step;
    std::optional<int> next;
};

TEST(SlidingNeighbour, RowsDoNotWrapAndTheBoardHasEdges) {
    const std::vector<NeighbourCase> cases = {
        {3, 4, 1, 5},
        {3, 4, -1, 3},
        {3, 4, 3, 7},
        {3, 4, -3, 1},
        // The end of a row is no neighbour of the start of the next, either way round.
        {3, 2, 1, std::nullopt},
        {3, 3, -1, std::nullopt},
        {4, 7, 1, std::nullopt},
        {4, 8, -1, std::nullopt},
        // Off the top and the bottom.
        {3, 1, -3, std::nullopt},
        {3, 7, 3, std::nullopt},
        {5, 24, 5, std::nullopt},
        {5, 20, 1, 21},
        // Diagonals are not steps.
        {3, 4, 2, std::nullopt},
        {3, 4, 4, std::nullopt},
        {3, 4, -4, std::nullopt},
        {3, 4, -2, std::nullopt},
    };
    for (const NeighbourCase& c : cases) {
        EXPECT_EQ(neighbour(c.side, c.slot, c.step), c.next)
            << "side " << c.side << " slot " << c.slot << " step " << c.step;
    }
}

// Side 3 with the slots of pieces 0 … 7 given; the one slot not given is empty.
SlidingBoard board3(const std::vector<int>& slotOfPiece) {
    return SlidingBoard(3, slotOfPiece);
}

TEST(SlidingBoardTest, TheEmptyNeighbourIsFoundOnlyBesideOrAboveOrBelow) {
    // Empty slot 3, at the start of the middle row.
    const SlidingBoard board = board3({0, 1, 2, 8, 4, 5, 6, 7});
    EXPECT_EQ(board.emptyNeighbourStep(4), -1);
    EXPECT_EQ(board.emptyNeighbourStep(0), 3);
    EXPECT_EQ(board.emptyNeighbourStep(6), -3);
    EXPECT_EQ(board.emptyNeighbourStep(2), std::nullopt);  // end of the row above
    EXPECT_EQ(board.emptyNeighbourStep(1), std::nullopt);  // diagonal
    EXPECT_EQ(board.emptyNeighbourStep(7), std::nullopt);  // diagonal
    EXPECT_EQ(board.emptyNeighbourStep(5), std::nullopt);  // same row, two away
}

TEST(SlidingBoardTest, PiecesMoveOnlyToAFreeSlotOrStayOnTheirOwn) {
    SlidingBoard board = board3({0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(board.complete());
    EXPECT_FALSE(board.put(5, 7));  // taken
    EXPECT_TRUE(board.put(5, 5));   // dropped back in place
    EXPECT_TRUE(board.put(5, 8));
    EXPECT_FALSE(board.complete());
    EXPECT_EQ(board.pieceAt(8), 5);
    EXPECT_EQ(board.pieceAt(5), std::nullopt);
    EXPECT_EQ(board.numbersInSlotOrder(), (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 6}));
    EXPECT_EQ(board.emptyNeighbourStep(8), -3);
    EXPECT_TRUE(board.put(5, 5));
    EXPECT_TRUE(board.complete());
}

TEST(SlidingBoardTest, OneMoveFromSolvedIsNotComplete) {
    // Piece 7 (number 8) in the empty corner, slot 7 empty.
    const SlidingBoard board = board3({0, 1, 2, 3, 4, 5, 6, 8});
    EXPECT_FALSE(board.complete());
    EXPECT_EQ(board.emptyNeighbourStep(8), -1);
    EXPECT_EQ(board.emptyNeighbourStep(6), 1);
    EXPECT_EQ(board.emptyNeighbourStep(4), 3);
}

}  // namespace
}  // namespace pairs::sliding
