#include "sudoku/play.h"

#include <gtest/gtest.h>

#include "sudoku/fill.h"
#include "sudoku/saved_puzzle.h"
#include "sudoku/units.h"

namespace pairs::sudoku {
namespace {

// A solution whose cells 0 to 9 (box 0, and the first cell of box 1) are open.
Grid puzzle() {
    engine::SeededRandom random(4);
    Grid g;
    generate(g, random);
    g.clue.fill(true);
    for (int i = 0; i < 10; ++i) g.clue[i] = false;
    for (int i = 0; i < kCells; ++i) g.shown[i] = g.clue[i] ? g.solution[i] : 0;
    return g;
}

uint16_t bit(int d) {
    return static_cast<uint16_t>(1u << d);
}

TEST(Play, ADigitTakesItsMarksOutOfItsRowColumnAndBoxOnly) {
    Play p(puzzle());
    const int cell = 4;  // row 1, column 1, box 0
    const int far = 9;   // row 0, column 3: shares the row with 0, 1, 2 but not with cell 4
    for (const int m : {0, 8, far}) {
        ASSERT_TRUE(p.toggleMark(m, 5));
        ASSERT_TRUE(p.toggleMark(m, 6));
    }
    ASSERT_TRUE(p.toggleMark(cell, 2));
    ASSERT_TRUE(p.write(cell, 5));
    EXPECT_EQ(p.marks()[0], bit(6)) << "same box";
    EXPECT_EQ(p.marks()[8], bit(6)) << "same box";
    EXPECT_EQ(p.marks()[far], bit(5) | bit(6)) << "no unit in common";
    EXPECT_EQ(p.marks()[cell], 0) << "a written cell keeps no marks";
    // No marks in a cell that shows a digit, nor on a clue.
    EXPECT_FALSE(p.toggleMark(cell, 3));
    EXPECT_FALSE(p.toggleMark(40, 3));
    EXPECT_FALSE(p.write(40, 3));
    EXPECT_FALSE(p.write(cell, 5)) << "the same digit again is no move";
}

TEST(Play, UndoAndRedoWalkEveryMoveBackToTheStart) {
    Play p(puzzle());
    const Play start = p;
    ASSERT_TRUE(p.toggleMark(1, 7));
    ASSERT_TRUE(p.write(2, 7));  // takes the mark of cell 1 away
    ASSERT_TRUE(p.write(3, 4));
    ASSERT_TRUE(p.write(3, 0));
    const Play end = p;
    int undone = 0;
    while (p.undo()) ++undone;
    EXPECT_EQ(undone, 4);
    EXPECT_EQ(p.grid().shown, start.grid().shown);
    EXPECT_EQ(p.marks(), start.marks());
    ASSERT_TRUE(p.redo());
    EXPECT_EQ(p.marks()[1], bit(7));
    ASSERT_TRUE(p.redo());
    EXPECT_EQ(p.marks()[1], 0);
    EXPECT_EQ(p.grid().shown[2], 7);
    while (p.redo()) {
    }
    EXPECT_EQ(p.grid().shown, end.grid().shown);
    // A new move after an undo drops what could be redone.
    ASSERT_TRUE(p.undo());
    ASSERT_TRUE(p.write(5, 1));
    EXPECT_FALSE(p.canRedo());
}

TEST(Play, ClashesSolvedAndCounts) {
    Grid g = puzzle();
    Play p(g);
    EXPECT_FALSE(p.solved());
    EXPECT_TRUE(p.clashes().empty());
    // A digit that a clue of its row already holds clashes, and the clue with it.
    const int clue = position(0, 4);
    ASSERT_TRUE(g.clue[clue]);
    ASSERT_TRUE(p.write(0, g.solution[clue]));
    EXPECT_TRUE(p.clashes().has(0));
    EXPECT_TRUE(p.clashes().has(clue));
    int given = 0;
    for (int i = 0; i < kCells; ++i) given += g.clue[i] && g.solution[i] == g.solution[clue];
    EXPECT_EQ(p.count(g.solution[clue]), given + 1);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(p.reveal(i) || p.grid().shown[i] == g.solution[i]);
    EXPECT_TRUE(p.solved());
    EXPECT_TRUE(p.clashes().empty());
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(p.count(d), 9);
    // A board of clues only gave the player nothing to do: it is no win.
    g.clue.fill(true);
    EXPECT_FALSE(Play(g).solved());
}

TEST(SavedPuzzle, ComesBackAsItWasAndRefusesAnythingDamaged) {
    Play p(puzzle());
    p.write(0, 3);
    p.toggleMark(1, 9);
    p.toggleMark(1, 1);
    SavedPuzzle s{p.grid(), p.marks(), 754, Difficulty::hard, 2};
    const std::string text = encode(s);
    const std::optional<SavedPuzzle> back = decode(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->grid.solution, s.grid.solution);
    EXPECT_EQ(back->grid.clue, s.grid.clue);
    EXPECT_EQ(back->grid.shown, s.grid.shown);
    EXPECT_EQ(back->marks, s.marks);
    EXPECT_EQ(back->seconds, 754);
    EXPECT_EQ(back->difficulty, Difficulty::hard);
    EXPECT_EQ(back->hints, 2);

    EXPECT_FALSE(decode(""));
    EXPECT_FALSE(decode(text.substr(0, text.size() - 1) + "x"));
    EXPECT_FALSE(decode(text + "|1"));
    std::string brokenRule = text;
    std::swap(brokenRule[3], brokenRule[4]);  // two solution digits of one row and box swapped
    brokenRule[3] = brokenRule[5];            // now a digit twice in a row
    EXPECT_FALSE(decode(brokenRule));
    std::string wrongClue = text;
    const size_t shownAt = 3 + 81 + 1 + 81 + 1;
    wrongClue[shownAt + 80] = wrongClue[shownAt + 80] == '9' ? '1' : '9';  // cell 80 is a clue
    EXPECT_FALSE(decode(wrongClue));
}

}  // namespace
}  // namespace pairs::sudoku
