// The sliding scene as players expect it: taps that slide whole rows, the arrows, the move
// counter and the best, restart and new shuffle, a board kept through a kill, and the end of
// every picture.
#include <gtest/gtest.h>

#include "sliding/board_solver.h"
#include "game/keyboard_focus.h"
#include "sliding/sliding_names.h"
#include "sliding_test_support.h"
#include "testing/killed_child.h"

namespace pairs {
namespace {

using namespace sliding_test;

// The press and the release are two frames at one point, so the game sees a press that did not
// travel. The point is the slot's centre and not a piece's, so the gap can be tapped too.
void tapSlot(HeadlessGame& game, int slot) {
    const Vec2 at = centreOf(game, slotPath(slot));
    game.frame({.mousePosition = at, .mouseHeld = true, .mouseWentDown = true});
    game.frame({.mousePosition = at, .mouseWentUp = true});
}

// Plays the independent solver's moves by taps, each next to the gap.
void solveByTaps(HeadlessGame& game, SlidingPuzzle& p) {
    std::vector<int> at = pieceAtSlots(p);
    std::vector<int> moves;
    // A failed assertion in here ends this helper only and not the calling test, which is why the
    // callers check complete() afterwards.
    ASSERT_TRUE(sliding::solveBoard(p.size, at, &moves));
    for (int slot : moves) tapSlot(game, slot);
}

TEST(SlidingPlay, ATapOnAPieceInTheGapsRowSlidesTheWholeRow) {
    for (bool dragMode : {true, false}) {
        HeadlessGame game(slidingScene(5));
        openAt(game, 0);
        SlidingPuzzle& p = puzzleOf(game);
        // With slide on, a piece is lifted at the press and settles at the release; with it off,
        // the piece moves at the press. Both must end in the same single slide: a release that
        // acted a second time would spoil the count of 2 below.
        p.slide = dragMode;
        const std::vector<int> before = pieceAtSlots(p);
        tapSlot(game, 6);  // the gap is slot 8: pieces on 6 and 7 move right
        std::vector<int> after = pieceAtSlots(p);
        EXPECT_EQ(after[7], before[6]) << dragMode;
        EXPECT_EQ(after[8], before[7]) << dragMode;
        EXPECT_EQ(emptySlot(p), 6) << dragMode;
        EXPECT_EQ(p.moves(), 2) << dragMode;
        // The gap is now on 6, so the column is 0, 3, 6: the piece on 3 goes to 6, the one on 0
        // goes to 3, and the counter rises from 2 to 4.
        tapSlot(game, 0);  // the column above the gap, two pieces
        EXPECT_EQ(emptySlot(p), 0) << dragMode;
        EXPECT_EQ(pieceAtSlots(p)[6], before[3]) << dragMode;
        EXPECT_EQ(p.moves(), 4) << dragMode;
        EXPECT_EQ(game.text("movesLabel"), "Moves: 4") << dragMode;
    }
}

TEST(SlidingPlay, TheArrowsMoveThePieceBesideTheGapAndLeaveTheHighlightAlone) {
    HeadlessGame game(slidingScene(5));
    openAt(game, 0);
    SlidingPuzzle& p = puzzleOf(game);
    const std::vector<int> before = pieceAtSlots(p);
    game.pressKey(engine::Key::left);  // nothing right of the corner
    EXPECT_EQ(pieceAtSlots(p), before);
    game.pressKey(engine::Key::right);
    EXPECT_EQ(pieceAtSlots(p)[8], before[7]);
    // The gap went to 7 with the key before, so the piece above it, on 4, comes down and leaves
    // the gap on 4.
    game.pressKey(engine::Key::down);
    EXPECT_EQ(pieceAtSlots(p)[7], before[4]);
    EXPECT_EQ(emptySlot(p), 4);
    EXPECT_EQ(p.moves(), 2);
    // No focus after three arrow keys shows that the board used them up and the button highlight
    // did not move as well.
    EXPECT_EQ(game.engine().findObjectOfType<KeyboardFocus>()->focused(), nullptr);
    // Tab still reaches the buttons.
    game.pressKey(engine::Key::tab);
    game.pressKey(engine::Key::tab);
    EXPECT_NE(game.engine().findObjectOfType<KeyboardFocus>()->focused(), nullptr);
}

TEST(SlidingPlay, NothingMovesWhileTheDealIsStillRevealingThePieces) {
    HeadlessGame game(slidingScene(5));
    game.prefs().setInt(sliding::kLevelKey, 0);
    game.start();
    // openAt would wait until all the pieces are active, which may be too late for this test; here
    // the wait ends with the first piece.
    ASSERT_TRUE(game.stepUntil(
        [&] {
            auto* p = game.engine().findObjectOfType<SlidingPuzzle>();
            return p && !p->tiles.empty() && p->tiles[0].mainTile->activeSelf();
        },
        5));
    SlidingPuzzle& p = puzzleOf(game);
    // Without this check the refusals below would prove nothing, as the reveal might already be
    // over.
    ASSERT_TRUE(p.revealing());
    const std::vector<int> before = pieceAtSlots(p);
    // A key, a tap and a full drag: with the gap on 8 each of them would be a legal move once the
    // reveal is over.
    game.pressKey(engine::Key::right);
    tapSlot(game, 6);
    dragPart(game, 5, 8, 1.0f);
    EXPECT_EQ(pieceAtSlots(p), before);
    EXPECT_EQ(p.moves(), 0);
    ASSERT_TRUE(game.stepUntil([&] { return !p.revealing(); }, 3));
    // The same key that was refused above now counts, so it was the reveal and not the board that
    // held it back.
    game.pressKey(engine::Key::right);
    EXPECT_EQ(p.moves(), 1);
}

TEST(SlidingPlay, TheFewestMovesOfAPictureAreKeptAndShown) {
    HeadlessGame game(slidingScene(3));
    openAt(game, 0);
    SlidingPuzzle& p = puzzleOf(game);
    // The piece on 7 goes into the corner and back, so the board is as dealt but the counter
    // stands at 2. The first result is therefore the solver's number of moves plus 2.
    tapSlot(game, 7);  // a detour of two moves
    tapSlot(game, 8);
    solveByTaps(game, p);
    ASSERT_TRUE(p.complete());
    const int first = p.moves();
    EXPECT_EQ(game.prefs().getInt(sliding::bestMovesKey(0)), first);
    EXPECT_EQ(game.prefs().getString(sliding::kGameKey), "");
    EXPECT_EQ(game.text("movesLabel"),
              "Moves: " + std::to_string(first) + " · Best: " + std::to_string(first));

    // The same picture again, solved straight: fewer moves, a new best; more would not be.
    game.prefs().setInt(sliding::kLevelKey, 0);
    // Finishing moved the stored level on, so it is set back to 0 before the scene opens again.
    // The reopened scene has its own puzzle object, hence the new lookup below.
    game.open(sliding::kScene);
    ASSERT_TRUE(game.stepUntil([&] { return !puzzleOf(game).revealing(); }, 5));
    SlidingPuzzle& again = puzzleOf(game);
    solveByTaps(game, again);
    ASSERT_TRUE(again.complete());
    // The second deal is a different one and may need more moves than the first run took, so the
    // smaller of the two is expected, whichever run made it.
    EXPECT_EQ(game.prefs().getInt(sliding::bestMovesKey(0)), std::min(first, again.moves()));
}

TEST(SlidingPlay, RestartPutsTheDealBackAndANewShuffleDealsAgain) {
    HeadlessGame game(slidingScene(5));
    openAt(game, 0);
    SlidingPuzzle& p = puzzleOf(game);
    const std::vector<int> dealt = pieceAtSlots(p);
    // Two taps of two moves each take the gap from 8 to 6 and on to 0, so a restart has to undo
    // more than the last slide.
    tapSlot(game, 6);
    tapSlot(game, 0);
    ASSERT_TRUE(game.tap("restartButton"));
    EXPECT_EQ(pieceAtSlots(p), dealt);
    EXPECT_EQ(p.moves(), 0);
    EXPECT_EQ(game.text("movesLabel"), "Moves: 0");

    // One move after the restart, so that the zero expected after the shuffle is not simply the
    // one left by the restart.
    tapSlot(game, 7);
    ASSERT_TRUE(game.tap("shuffleButton"));
    // The old board is not revealing either, so the wait below could end on it at once; these
    // frames let the new deal begin first.
    game.step(2);
    ASSERT_TRUE(game.stepUntil([&] { return !puzzleOf(game).revealing(); }, 5));
    EXPECT_EQ(puzzleOf(game).moves(), 0);
    EXPECT_EQ(emptySlot(puzzleOf(game)), 8);
}

TEST(SlidingPlay, AnUnfinishedBoardSurvivesAKillAndComesBackAsItWas) {
    headless::TempFolder folder;
    auto options = [&] {
        HeadlessOptions o = slidingScene(5);
        o.dataDir = folder.path();
        return o;
    };
    // The first run is killed and gets no orderly shutdown, so the board has to be stored during
    // play. Both runs share the data folder set in options().
    ASSERT_TRUE(headless::playThenKill([&] {
        HeadlessGame game(options());
        openAt(game, 2);
        game.pressKey(engine::Key::right);
        game.pressKey(engine::Key::right);
        // On the 4 × 4 board the three keys take the gap from 15 to 14, 13 and then 9.
        game.pressKey(engine::Key::down);
    }));

    HeadlessGame game(options());
    // openAt is not used here because it would store a level itself; the side of 4 has to come
    // from what the first run left in the folder.
    game.start();
    ASSERT_TRUE(game.stepUntil(
        [&] {
            auto* p = game.engine().findObjectOfType<SlidingPuzzle>();
            return p && !p->tiles.empty() && !p->revealing();
        },
        5));
    SlidingPuzzle& p = puzzleOf(game);
    EXPECT_EQ(p.size, 4);
    EXPECT_EQ(p.moves(), 3);
    EXPECT_EQ(emptySlot(p), 9);  // from the corner: two to the left, one up
    std::vector<int> at = pieceAtSlots(p);
    EXPECT_TRUE(sliding::solveBoard(4, at));
    EXPECT_EQ(game.text("movesLabel"), "Moves: 3");
}

TEST(SlidingPlay, AKeptBoardThatCannotBeIsSetAsideForANewDeal) {
    HeadlessGame game(slidingScene(5));
    // The fields are level, moves, deal and board. Both lists swap pieces 0 and 1 and leave the
    // corner empty, and no series of slides leads from one such swap to the solved board. The 3
    // moves must be dropped along with it.
    game.prefs().setString(sliding::kGameKey, "0|3|1,0,2,3,4,5,6,7|1,0,2,3,4,5,6,7");
    openAt(game, 0);
    EXPECT_EQ(puzzleOf(game).moves(), 0);
    EXPECT_TRUE(game.log().has(
        "Sliding puzzle: the kept board is not one: 0|3|1,0,2,3,4,5,6,7|1,0,2,3,4,5,6,7"));
    std::vector<int> at = pieceAtSlots(puzzleOf(game));
    EXPECT_TRUE(sliding::solveBoard(3, at));
}

TEST(SlidingPlay, AfterTheLastPictureEveryPictureIsDoneUntilThePlayerStartsAgain) {
    HeadlessGame game(slidingScene(5));
    // The keys count pictures from 0 and the labels from 1, so this value shows up in "best2".
    game.prefs().setInt(sliding::bestMovesKey(1), 41);
    openAt(game, 5);
    solveByTaps(game, puzzleOf(game));
    ASSERT_TRUE(puzzleOf(game).complete());
    // The last picture has index 5; a stored 6, one past it, is what marks them all as done.
    EXPECT_EQ(game.prefs().getInt(sliding::kLevelKey), 6);
    game.stepSeconds(1);
    ASSERT_TRUE(game.tap("nextButton"));
    game.step(3);

    // The first round arrives by the next button, the second from the Puzzles card. The stored 6
    // must outlast both, and the second round ends back in this scene for the button below.
    for (int visit = 0; visit < 2; ++visit) {
        SlidingPuzzle& p = puzzleOf(game);
        EXPECT_TRUE(p.allDone());
        EXPECT_EQ(game.text("levelLabel"), "All pictures done!");
        EXPECT_TRUE(game.visible("playAgainButton"));
        EXPECT_FALSE(game.visible("restartButton"));
        EXPECT_FALSE(game.visible("Hint"));
        EXPECT_EQ(game.text("best2"), "Best: 41");
        EXPECT_EQ(game.text("best1"), "");
        EXPECT_NE(game.text("best6"), "");
        EXPECT_EQ(game.prefs().getInt(sliding::kLevelKey), 6);
        // On the Puzzles card, and back again.
        ASSERT_TRUE(game.tap("botonBack"));
        game.step(3);
        EXPECT_EQ(game.text("progressSlidingPuzzle"), "All pictures done!");
        ASSERT_TRUE(game.tap("botonSlidingPuzzle"));
        game.step(3);
    }

    ASSERT_TRUE(game.tap("playAgainButton"));
    game.step(3);
    ASSERT_TRUE(game.stepUntil([&] { return !puzzleOf(game).revealing(); }, 5));
    EXPECT_EQ(game.text("levelLabel"), "- Level 1 -");
    EXPECT_EQ(game.prefs().getInt(sliding::kLevelKey), 0);
    EXPECT_FALSE(game.visible("playAgainButton"));
}

}  // namespace
}  // namespace pairs
