#include <gtest/gtest.h>

#include <vector>

#include "sliding/board_solver.h"
#include "sliding/deal.h"
#include "sliding/saved_slide.h"
#include "sliding/sliding_board.h"

namespace pairs::sliding {
namespace {

// Pieces 0 … 7 on slots 0 … 7 of a 3 × 3 board, the corner empty.
std::vector<int> solved3() {
    return {0, 1, 2, 3, 4, 5, 6, 7};
}

struct SlideCase {
    const char* name;
    int slot;
    int moved;
    std::vector<int> slotOfPiece;  // afterwards
};

TEST(SlidingLine, ATapInTheGapsRowOrColumnSlidesEveryPieceBetween) {
    const std::vector<SlideCase> cases = {
        {"next to the gap", 7, 1, {0, 1, 2, 3, 4, 5, 6, 8}},
        {"the whole row", 6, 2, {0, 1, 2, 3, 4, 5, 7, 8}},
        {"the whole column", 2, 2, {0, 1, 5, 3, 4, 8, 6, 7}},
        {"neither row nor column", 4, 0, solved3()},
        {"the gap itself", 8, 0, solved3()},
        {"off the board", 9, 0, solved3()},
    };
    for (const SlideCase& c : cases) {
        SlidingBoard board(3, solved3());
        EXPECT_EQ(board.slide(c.slot), c.moved) << c.name;
        EXPECT_EQ(board.slotOfPiece(), c.slotOfPiece) << c.name;
        EXPECT_EQ(board.emptySlot(), c.moved ? c.slot : 8) << c.name;
    }
    // From the middle of the board each way: the gap on 4 takes the row's and column's ends.
    SlidingBoard board(3, {0, 1, 2, 3, 8, 5, 6, 7});  // piece 4 in the corner, slot 4 empty
    EXPECT_EQ(board.slide(3), 1);
    EXPECT_EQ(board.pieceAt(4), 3);
}

TEST(SlidingLine, AnArrowMovesThePieceOnItsFarSideIntoTheGap) {
    // The gap bottom right: left and up have nothing to move.
    const SlidingBoard corner(3, solved3());
    EXPECT_EQ(corner.arrowSlot(Arrow::right), 7);
    EXPECT_EQ(corner.arrowSlot(Arrow::down), 5);
    EXPECT_EQ(corner.arrowSlot(Arrow::left), std::nullopt);
    EXPECT_EQ(corner.arrowSlot(Arrow::up), std::nullopt);
    // The gap at the start of the middle row: right reaches no slot of the row above.
    const SlidingBoard edge(3, {0, 1, 2, 8, 4, 5, 6, 7});
    EXPECT_EQ(edge.arrowSlot(Arrow::right), std::nullopt);
    EXPECT_EQ(edge.arrowSlot(Arrow::left), 4);
    EXPECT_EQ(edge.arrowSlot(Arrow::up), 6);
    EXPECT_EQ(edge.arrowSlot(Arrow::down), 0);
}

TEST(SlidingLine, EveryBoardSlidFromADealIsReachableAndAnOddSwapIsNot) {
    engine::SeededRandom random(4);
    for (int side : {3, 4, 5}) {
        SlidingBoard board(side, dealSolvable(side, random).slotOfPiece);
        for (int i = 0; i < 200; ++i) {
            board.slide(random.range(0, side * side));
            ASSERT_TRUE(reachable(side, board.slotOfPiece())) << side << " after " << i;
        }
        std::vector<int> swapped = board.slotOfPiece();
        std::swap(swapped[0], swapped[1]);
        EXPECT_FALSE(reachable(side, swapped)) << side;
        // The independent solver agrees.
        std::vector<int> pieceAt(static_cast<size_t>(side * side), -1);
        for (size_t n = 0; n < swapped.size(); ++n)
            pieceAt[static_cast<size_t>(swapped[n])] = int(n);
        EXPECT_FALSE(solveBoard(side, pieceAt)) << side;
    }
    EXPECT_FALSE(reachable(3, {0, 1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(reachable(3, {0, 1, 2, 3, 4, 5, 6, 6}));
    EXPECT_FALSE(reachable(3, {0, 1, 2, 3, 4, 5, 6, 9}));
}

TEST(SlidingSavedGame, ABoardComesBackAsItWasAndANonsenseOneDoesNot) {
    const SavedSlide saved{2, 5, {1, 0, 3, 2, 4, 5, 6, 7}, {1, 0, 3, 2, 4, 5, 6, 8}};
    const std::optional<SavedSlide> back = decodeSlide(encodeSlide(saved), 3);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 2);
    EXPECT_EQ(back->moves, 5);
    EXPECT_EQ(back->start, saved.start);
    EXPECT_EQ(back->board, saved.board);

    for (const char* text : {"", "x", "0|0|1,0,2,3,4,5,6,7|0,1,2,3,4,5,6,7",  // odd deal
                             "0|0|0,1,2,3,4,5,6,8|0,1,2,3,4,5,6,8",           // corner taken
                             "0|-1|0,1,2,3,4,5,6,7|0,1,2,3,4,5,6,7", "0|0|0,1,2|0,1,2",
                             "0|0|0,1,2,3,4,5,6,7|0,1,2,3,4,5,6,7|9", "0|0|0,1,2,3,4,5,6,7|0,1,,"})
        EXPECT_FALSE(decodeSlide(text, 3)) << text;
    // A 3 × 3 board is no 4 × 4 one.
    EXPECT_FALSE(decodeSlide(encodeSlide(saved), 4));
}

}  // namespace
}  // namespace pairs::sliding
