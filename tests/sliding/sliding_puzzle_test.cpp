/*
 * Plays the sliding puzzle scene with mouse, touch, keys and buttons and checks the deal, the
 * picture cuts, dragging and the step to the next level. A test opens the scene at a stored level,
 * takes its press points from the centres of the slots, and reads the board back from where the
 * pieces are shown. Slots count from 0 in reading order, with -1 for an empty one, and a fresh
 * deal leaves the last slot empty. Where a whole game is needed, a solver supplies the slots to
 * move from, one after the other.
 */
#include "sliding/sliding_puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sliding/board_solver.h"
#include "sliding/sliding_names.h"
#include "sliding_test_support.h"

namespace pairs {
namespace {

using namespace sliding_test;

TEST(SlidingPuzzleScene, TheFirstPictureIsDealtSolvableWithTheCornerEmpty) {
    HeadlessGame game(slidingScene(7));
    openAt(game, 0);
    SlidingPuzzle& p = puzzleOf(game);
    EXPECT_EQ(game.text("levelLabel"), "- Level 1 -");
    ASSERT_EQ(p.size, 3);
    ASSERT_EQ(p.baseTiles.size(), 9u);
    ASSERT_EQ(p.tiles.size(), 8u);

    std::vector<int> at = pieceAtSlots(p);
    EXPECT_EQ(at[8], -1);
    // A piece counts as lying on a slot only if the positions are equal. Two pieces on one slot,
    // or one between slots, would leave a second -1.
    EXPECT_EQ(std::ranges::count(at, -1), 1);
    for (int n = 0; n < 8; ++n) {
        const Object* piece = game.find(piecePath(n));
        ASSERT_NE(piece, nullptr) << n;
        EXPECT_EQ(game.text(piecePath(n)), std::to_string(n + 1));
        EXPECT_EQ(p.tiles[static_cast<size_t>(n)].number, n + 1);
        EXPECT_EQ(piece->rect().sizeDelta, (Vec2{p.cellWidth, p.cellWidth}));
    }
    // The 1000 × 1000 picture: the first piece is the top-left third, the eighth the bottom middle.
    const auto* first = game.find(piecePath(0))->getComponent<engine::Image>();
    EXPECT_EQ(first->picture.texture, "puzzle_1");
    // A third of 1000 is cut to 333 and y runs upward from the bottom, so the top row starts at 2
    // × 333 = 666. Piece 7 is in column 1 of the bottom row, which gives {333, 0}.
    EXPECT_EQ(first->picture.source, (engine::Rect{0, 666, 333, 333}));
    EXPECT_EQ(game.find(piecePath(7))->getComponent<engine::Image>()->picture.source,
              (engine::Rect{333, 0, 333, 333}));
    EXPECT_TRUE(sliding::solveBoard(3, at));
}

TEST(SlidingPuzzleScene, LevelsGrowAndAStoredLevelBelowTheFirstStartsFromTheFirst) {
    struct Case {
        int stored, label, side, storedAfter;
    };
    // The label is the stored level plus one. A stored -3 is treated as 0 and also written back as
    // 0, while levels in range stay as they are.
    for (Case c : {Case{2, 3, 4, 2}, {5, 6, 5, 5}, {-3, 1, 3, 0}}) {
        HeadlessGame game(slidingScene());
        openAt(game, c.stored);
        EXPECT_EQ(game.text("levelLabel"), "- Level " + std::to_string(c.label) + " -") << c.stored;
        EXPECT_EQ(puzzleOf(game).size, c.side) << c.stored;
        EXPECT_EQ(game.prefs().getInt(sliding::kLevelKey), c.storedAfter) << c.stored;
    }
}

TEST(SlidingPuzzleScene, DraggingPiecesHomeCompletesThePictureAndAdvancesTheLevelOnce) {
    for (uint32_t seed : {3u, 11u}) {
        HeadlessGame game(slidingScene(seed));
        openAt(game, 0);
        SlidingPuzzle& p = puzzleOf(game);
        std::vector<int> at = pieceAtSlots(p);
        std::vector<int> moves;
        ASSERT_TRUE(sliding::solveBoard(3, at, &moves)) << "seed " << seed;
        // A deal that is already solved would skip the loop and test no drag at all.
        ASSERT_FALSE(moves.empty()) << "seed " << seed;

        int empty = 8;
        for (int slot : moves) {
            ASSERT_FALSE(p.complete()) << "seed " << seed;
            dragPart(game, slot, empty, 1.0f);
            // The slot the piece came from is the new gap, so the next drag has to end there.
            empty = slot;
        }
        EXPECT_TRUE(p.complete()) << "seed " << seed;
        EXPECT_EQ(game.prefs().getInt(sliding::kLevelKey), 1) << "seed " << seed;
        game.stepSeconds(1);
        auto* screen = game.find("EndPanel")->getComponent<engine::Animator>();
        EXPECT_TRUE(screen->getBool("end game"));
        // The gaps are closed and the last piece fills the corner.
        EXPECT_EQ(game.find(kBoard + "/Pieces")->childCount(), 9u);
        const Object* last = game.find(piecePath(8));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->getComponent<engine::Image>()->picture.source,
                  (engine::Rect{666, 0, 333, 333}));
        EXPECT_FALSE(last->child(0)->activeSelf());

        // Finished: a drag into the corner and one back in place change nothing.
        const Vec2 before = game.find(piecePath(7))->rect().anchoredPosition;
        dragPart(game, 7, 8, 1.0f);
        dragPart(game, 5, 8, 0.1f);
        EXPECT_EQ(game.find(piecePath(7))->rect().anchoredPosition, before);
        // The level went from 0 to 1 at the finish. A drop on the finished board that counted as
        // another completion would have made it 2.
        EXPECT_EQ(game.prefs().getInt(sliding::kLevelKey), 1);

        ASSERT_TRUE(game.tap("nextButton"));
        game.step(3);
        EXPECT_EQ(game.text("levelLabel"), "- Level 2 -");
    }
}

// The corner is empty after the deal: the piece on slot 7 may go right, the one on slot 5 down.
TEST(SlidingPuzzleScene, ADragSnapsToTheNearerSlotAndFollowsOnlyTowardTheGap) {
    HeadlessGame game(slidingScene(5));
    openAt(game, 0);
    SlidingPuzzle& p = puzzleOf(game);
    const int left = pieceAtSlots(p)[7];
    const int above = pieceAtSlots(p)[5];
    // If the piece lies on no slot, find stops at the end and this gives 9, which matches none of
    // the slots expected below.
    auto slotOf = [&](int piece) {
        const std::vector<int> at = pieceAtSlots(p);
        return static_cast<int>(std::ranges::find(at, piece) - at.begin());
    };

    dragPart(game, 7, 8, 0.45f);  // short of halfway: back home
    EXPECT_EQ(slotOf(left), 7);
    dragPart(game, 7, 6, 0.8f);  // away from the gap: never follows
    EXPECT_EQ(slotOf(left), 7);
    // The gap is below slot 5, so a drag up toward slot 2 leads away from it and must end at home,
    // however long it is.
    dragPart(game, 5, 2, 0.8f);
    EXPECT_EQ(slotOf(above), 5);

    // Past one slot the piece stays where the last followed frame left it, then snaps.
    const Vec2 from = centreOf(game, slotPath(5));
    const Vec2 to = centreOf(game, slotPath(8));
    // Sixteen steps over 1.6 slots are a tenth of a slot each. About ten of them lie within reach
    // of the gap; even if rounding left the piece at 0.9, slot 8 would still be the nearer one.
    mouseDrag(game, from, engine::lerp(from, to, 1.6f), 16);
    EXPECT_EQ(slotOf(above), 8);
    EXPECT_EQ(game.find(piecePath(above))->rect().scale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(emptySlot(p), 5);

    // The piece is now on 8 and the gap on 5, so the same rule is tried upward: 0.55 is past the
    // middle, where 0.45 was not.
    dragPart(game, 8, 5, 0.55f);  // past halfway: into the gap
    EXPECT_EQ(slotOf(above), 5);
    EXPECT_FALSE(p.complete());
}

TEST(SlidingPuzzleScene, PressesThatReachNoMovablePieceLiftNothing) {
    HeadlessGame game(slidingScene(5));
    openAt(game, 0);
    SlidingPuzzle& p = puzzleOf(game);
    const std::vector<int> at = pieceAtSlots(p);
    const Vec2 farAway = centreOf(game, "levelLabel");
    // Slot 0 shares neither row nor column with the gap on 8, so even a tap there slides nothing;
    // slot 8 is the gap itself, and the label lies off the board.
    for (Vec2 where : {centreOf(game, slotPath(0)), centreOf(game, slotPath(8)), farAway}) {
        game.frame({.mousePosition = where, .mouseHeld = true, .mouseWentDown = true});
        // The sizes are checked while the button is still held, as a lifted piece shrinks back on
        // release.
        for (const tile& t : p.tiles) EXPECT_EQ(t.mainTile->rect().scale, (engine::Vec3{1, 1, 1}));
        game.frame({.mousePosition = where, .mouseWentUp = true});
    }
    EXPECT_EQ(pieceAtSlots(p), at);

    // A lifted piece grows while held; let go where it was pressed, it drops into the gap.
    const Vec2 movable = centreOf(game, slotPath(7));
    game.frame({.mousePosition = movable, .mouseHeld = true, .mouseWentDown = true});
    EXPECT_EQ(game.find(piecePath(at[7]))->rect().scale, p.dragTileScale);
    game.frame({.mousePosition = movable, .mouseWentUp = true});
    // A press without travel counts as a tap, so the piece moves although it was let go nearer to
    // its own slot. A drag of 0.45 goes home instead.
    EXPECT_EQ(pieceAtSlots(p)[8], at[7]);
    EXPECT_EQ(emptySlot(p), 7);
    EXPECT_EQ(p.moves(), 1);
}

TEST(SlidingPuzzleScene, ACancelledTouchDropsThePieceAsALiftedFingerWould) {
    HeadlessGame game(slidingScene(5));
    openAt(game, 0);
    SlidingPuzzle& p = puzzleOf(game);
    const int piece = pieceAtSlots(p)[7];
    const Vec2 from = centreOf(game, slotPath(7));
    const Vec2 to = centreOf(game, slotPath(8));
    using engine::TouchPhase;
    game.frame({.touches = {{0, from, TouchPhase::began}}});
    game.frame({.touches = {{0, engine::lerp(from, to, 0.4f), TouchPhase::moved}}});
    game.frame({.touches = {{0, engine::lerp(from, to, 0.7f), TouchPhase::moved}}});
    // The touch ends at 0.7 of the way, past the middle, so the drop must land in the gap; a
    // cancel that sent the piece home would leave it on 7.
    game.frame({.touches = {{0, engine::lerp(from, to, 0.7f), TouchPhase::canceled}}});
    EXPECT_EQ(pieceAtSlots(p)[8], piece);
    const Object* o = game.find(piecePath(piece));
    EXPECT_EQ(o->rect().scale, (engine::Vec3{1, 1, 1}));
    EXPECT_TRUE(o->getComponent<engine::Animator>()->enabled());

    // The mouse takes over again at its next press.
    dragPart(game, 8, 7, 1.0f);
    EXPECT_EQ(pieceAtSlots(p)[7], piece);
}

TEST(SlidingPuzzleScene, InTapModeAPressMovesThePieceAtOnce) {
    HeadlessGame game(slidingScene(5));
    openAt(game, 0);
    SlidingPuzzle& p = puzzleOf(game);
    // The mode is switched after the deal, so it has to be looked up at the press and not fixed
    // when the scene starts.
    p.slide = false;
    const int piece = pieceAtSlots(p)[5];
    game.frame(
        {.mousePosition = centreOf(game, slotPath(5)), .mouseHeld = true, .mouseWentDown = true});
    // No release has been sent yet, so the press alone must have moved the piece.
    EXPECT_EQ(pieceAtSlots(p)[8], piece);
    EXPECT_EQ(emptySlot(p), 5);
}

TEST(SlidingPuzzleScene, TheBackKeyAndTheBackButtonLeadToThePuzzles) {
    for (bool key : {true, false}) {
        HeadlessGame game(slidingScene());
        openAt(game, 0);
        if (key)
            game.pressBack();
        else
            ASSERT_TRUE(game.tap("botonBack"));
        game.step(3);
        EXPECT_EQ(game.scene(), "Puzzles");
    }
}

}  // namespace
}  // namespace pairs
