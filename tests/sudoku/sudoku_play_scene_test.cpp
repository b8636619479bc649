// The sudoku scene beyond the drag: notes, undo, the highlight and the keys, what the board
// shows, the question before the solution, resume, records, hints and grades.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "hand_grader.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "scene_test_support.h"
#include "sudoku/sudoku_records.h"
#include "sudoku/units.h"
#include "sudoku_test_support.h"

namespace pairs {
namespace {

using namespace sudoku_test;
using engine::Key;
using sudoku::kUnits;
using sudoku::readingOrder;

// The digits noted in the cell, in order.
std::string marks(HeadlessGame& game, int position) {
    std::string out;
    // The cell's third child holds the mark labels. A cell that has had no marks has just two
    // children, so the holder may be null and the result is then empty. Labels of digits that are
    // not marked must have an empty text, or they would show up here.
    const Object* holder = game.find(std::to_string(position))->child(2);
    for (size_t k = 0; holder && k < holder->childCount(); ++k)
        out += holder->child(k)->getComponent<engine::Text>()->text;
    return out;
}
bool hasMark(HeadlessGame& game, int position, char digit) {
    return marks(game, position).find(digit) != std::string::npos;
}
// Hovering is enough to select: the scene moves its highlight to the cell under the pointer, and
// the keys then write there.
void select(HeadlessGame& game, int position) {
    game.hoverAt(*game.centre(std::to_string(position)));
}
// An empty cell that shares a unit with `with`.
int emptyPeer(Sudoku& s, int with) {
    // Takes the peers off a copy of the set one at a time, lowest position first; -1 means that
    // every peer is a clue.
    for (sudoku::CellSet p = kUnits.peers[with]; !p.empty(); p.dropFirst())
        if (!s.board().clue[p.first()]) return p.first();
    return -1;
}
// Writes the solution into the open cells through the controller, leaving out the cell `left`.
// With -1 no index matches, so the whole board is filled. The step at the end gives the scene a
// frame to react, for instance with its banner.
void fillAllBut(HeadlessGame& game, Sudoku& s, int left) {
    for (int i = 0; i < 81; ++i) {
        if (i == left || s.board().clue[i]) continue;
        s.enter(i, s.board().solution[i]);
    }
    game.step();
}

TEST(SudokuPlay, NotesPutMarksByTapDragAndKeysAndADigitClearsThemFromItsPeers) {
    HeadlessGame game(sudokuScene(7));
    openPlaying(game);
    Sudoku& s = controller(game);
    const int a = firstEmpty(s), b = emptyPeer(s, a);
    // The clearing of marks below works only between cells that share a unit, so a seed without
    // such a pair must fail here.
    ASSERT_GE(b, 0);

    EXPECT_EQ(game.find(std::to_string(a))->childCount(), 2u) << "no marks, no mark labels";
    ASSERT_TRUE(game.tap("notesButton"));
    EXPECT_TRUE(s.notesOn());
    EXPECT_EQ(s.notesButton->color, s.notesOnColor);
    // A tap on a chip chooses it and the tap on the cell then uses it, while a drag does both in
    // one move; with notes on, either way must leave a mark.
    ASSERT_TRUE(game.tap("chip3"));
    ASSERT_TRUE(game.tap(std::to_string(a)));
    ASSERT_TRUE(game.drag("chip8", std::to_string(a)));
    EXPECT_EQ(shown(s, a), "") << "marks, not digits";
    EXPECT_TRUE(hasMark(game, a, '3'));
    EXPECT_TRUE(hasMark(game, a, '8'));
    EXPECT_EQ(marks(game, a), "38");
    // Each digit in its place of three rows of three: 3 top right, 8 bottom middle.
    const Object* holder = game.find(std::to_string(a))->child(2);
    // Offsets are taken from the cell's centre with y growing upwards. The label of digit d is
    // child d - 1: 3 is child 2, so row 0 and column 2 of the small grid; 8 is child 7, so row 2
    // and column 1, which puts its x near 0.
    const Vec2 centre = game.find(std::to_string(a))->rect().canvasCentre();
    const Vec2 three = holder->child(2)->rect().canvasCentre() - centre;
    const Vec2 eight = holder->child(7)->rect().canvasCentre() - centre;
    EXPECT_GT(three.x, 10);
    EXPECT_GT(three.y, 10);
    EXPECT_NEAR(eight.x, 0, 1);
    EXPECT_LT(eight.y, -10);

    // N switches notes off; Shift with a digit still marks.
    game.pressKey(Key::n);
    EXPECT_FALSE(s.notesOn());
    select(game, b);
    // The second argument of pressKey is Shift and the third is Ctrl.
    game.pressKey(Key::digit3, true);
    EXPECT_TRUE(hasMark(game, b, '3'));
    game.pressKey(Key::digit3, true);
    EXPECT_FALSE(hasMark(game, b, '3')) << "a mark again takes it away";
    // Marked a third time so that b holds a 3 when a digit is written into it next; otherwise the
    // check for an empty mark text would prove nothing.
    game.pressKey(Key::digit3, true);

    // A 3 written in a peer of both takes the 3s away and leaves the 8.
    select(game, b);
    // The digit written is 8, in b. That drops b's own mark 3, since a written cell keeps no
    // marks, and takes the 8 out of its peer a. The 3 in a stays, because only marks of the
    // written digit are cleared.
    game.pressKey(Key::digit8);
    EXPECT_EQ(shown(s, b), "8");
    EXPECT_EQ(marks(game, b), "");
    EXPECT_FALSE(hasMark(game, a, '8'));
    EXPECT_TRUE(hasMark(game, a, '3'));
}

TEST(SudokuPlay, UndoAndRedoByButtonsAndCtrlKeysBackToTheStart) {
    HeadlessGame game(sudokuScene(8));
    openPlaying(game);
    Sudoku& s = controller(game);
    const sudoku::Digits start = s.board().shown;
    EXPECT_FALSE(s.undoButton->interactable);
    const int a = firstEmpty(s), b = firstEmpty(s, a + 1);
    // Four moves are made: 4 into a, 5 over it, mark 6 in b, and a erased. Undoing them shows 5
    // again, removes the mark, shows 4 and then the empty cell. The redos below go forward over
    // the first three, so the erasure is still undone at the end.
    ASSERT_TRUE(game.drag("chip4", std::to_string(a)));
    ASSERT_TRUE(game.drag("chip5", std::to_string(a)));
    s.mark(b, 6);
    ASSERT_TRUE(game.drag("chipErase", std::to_string(a)));
    EXPECT_TRUE(s.undoButton->interactable);
    EXPECT_FALSE(s.redoButton->interactable);

    ASSERT_TRUE(game.tap("undoButton"));
    EXPECT_EQ(shown(s, a), "5");
    game.pressKey(Key::z, false, true);
    EXPECT_FALSE(hasMark(game, b, '6'));
    game.pressKey(Key::z, false, true);
    game.pressKey(Key::z, false, true);
    EXPECT_EQ(s.board().shown, start);
    EXPECT_FALSE(s.undoButton->interactable);
    game.pressKey(Key::y, false, true);
    EXPECT_EQ(shown(s, a), "4");
    ASSERT_TRUE(game.tap("redoButton"));
    game.pressKey(Key::z, true, true);  // Ctrl+Shift+Z redoes too
    EXPECT_TRUE(hasMark(game, b, '6'));
    EXPECT_EQ(shown(s, a), "5");
}

TEST(SudokuPlay, TheArrowsCrossEveryCellAndTheKeysWriteWhereTheHighlightIs) {
    HeadlessGame game(sudokuScene(9));
    openPlaying(game);
    Sudoku& s = controller(game);
    // Onto the board: the first key shows the highlight, the next ones move it.
    // The highlight's move shows on the board by the next frame.
    const auto press = [&](Key key) {
        game.pressKey(key);
        game.step();
    };
    // A negative selection means no cell is highlighted yet. The limit of 12 presses turns a board
    // that cannot be reached into a failed check instead of an endless loop.
    for (int k = 0; k < 12 && s.selected() < 0; ++k) press(Key::down);
    ASSERT_GE(s.selected(), 0);
    while (sudoku::columnOf(s.selected()) > 0) press(Key::left);
    const int row = sudoku::rowOf(s.selected());
    // Shows that the walk really crossed a clue; on a row without one, the position checks alone
    // could not tell whether clues are skipped.
    bool clueVisited = false;
    for (int column = 1; column < 9; ++column) {
        press(Key::right);
        // Neighbours on the screen are not always neighbours in the numbering: in row 0, the step
        // from column 2 to column 3 goes from position 2 to 9.
        ASSERT_EQ(s.selected(), sudoku::position(row, column))
            << "every cell, clues included; row " << row << " column " << column;
        clueVisited = clueVisited || s.board().clue[s.selected()];
    }
    EXPECT_TRUE(clueVisited);
    // The pointer stays where it is, elsewhere; the digit goes to the highlighted cell.
    while (s.board().clue[s.selected()]) press(Key::left);
    // The walk ended in the last column and came back left to the first cell that is no clue,
    // since a clue would refuse the digit.
    const int target = s.selected();
    game.pressKey(Key::digit7);
    EXPECT_EQ(shown(s, target), "7");
    game.pressKey(Key::backspace);
    EXPECT_EQ(shown(s, target), "");
    // The chosen chip looks unlike the highlight: its own colour and a white outline.
    ASSERT_TRUE(game.tap("chip2"));
    EXPECT_EQ(game.find("chip2")->getComponent<engine::Image>()->color, s.chosenChipColor);
    EXPECT_EQ(game.find("chip2")->getComponent<engine::Outline>()->effectColor,
              (engine::Color{1, 1, 1, 1}));
}

TEST(SudokuPlay, TheBoardShowsTheUnitsTheSameDigitClashesDoneChipsAndTheClock) {
    HeadlessGame game(sudokuScene(10));
    openPlaying(game);
    Sudoku& s = controller(game);
    const int clue = firstClue(s);
    const int digit = s.board().solution[clue];
    // The clock text is padded to two digits on each side, so comparing it as a string also
    // compares the times.
    EXPECT_LE(game.text("clockText"), "00:01") << "it runs from when the board shows";
    select(game, clue);
    EXPECT_EQ(imageOf(game, clue).color, s.selectedColor);
    for (int i = 0; i < 81; ++i) {
        if (i == clue) continue;
        // No entries have been made, so the digits shown are clues of one valid solution. A cell
        // with the same digit is then never a peer, and the order of these two cases does not
        // matter.
        const bool same = s.board().shown[i] == digit;
        const bool peer = kUnits.peers[clue].has(i);
        if (same) {
            EXPECT_EQ(imageOf(game, i).color, s.sameDigitColor) << i;
        } else if (peer) {
            // A peer keeps a different tint for clues and open cells, so it is compared with the
            // plain colour of its own kind.
            EXPECT_NE(imageOf(game, i).color, s.board().clue[i] ? s.clueColor : s.emptyColor) << i;
        } else {
            EXPECT_EQ(imageOf(game, i).color, s.board().clue[i] ? s.clueColor : s.emptyColor) << i;
        }
    }
    // The clue's digit in an empty peer: both show the error colour at once.
    const int peer = emptyPeer(s, clue);
    // The digit is wrong here by construction, because the clue already holds it in a shared unit.
    s.enter(peer, digit);
    EXPECT_EQ(s.cells[static_cast<size_t>(peer)].label->color, s.clashColor);
    EXPECT_EQ(s.cells[static_cast<size_t>(clue)].label->color, s.clashColor);
    s.enter(peer, 0);
    EXPECT_EQ(s.cells[static_cast<size_t>(clue)].label->color, s.clueLabelColor);

    // All nine of a digit placed: its chip says so.
    engine::Image& chip = *game.find("chip" + std::to_string(digit))->getComponent<engine::Image>();
    EXPECT_NE(chip.color, s.doneChipColor);
    // Filling in just this digit's open cells brings it to nine on the board, while the other
    // digits stay incomplete.
    for (int i = 0; i < 81; ++i)
        if (!s.board().clue[i] && s.board().solution[i] == digit) s.enter(i, digit);
    EXPECT_EQ(chip.color, s.doneChipColor);

    game.stepSeconds(65);
    // The last figure is left out, as the frames spent on the steps before may push the clock a
    // little past 01:05.
    EXPECT_EQ(game.text("clockText").substr(0, 4), "01:0");
}

TEST(SudokuPlay, HintsFillACellByOneTechniqueAndTheSolvedBannerCountsThem) {
    HeadlessGame game(sudokuScene(11));
    openPlaying(game);
    Sudoku& s = controller(game);
    const sudoku::Digits before = s.board().shown;
    ASSERT_TRUE(game.tap("hintButton"));
    int filled = -1;
    // Keeps the first changed cell and turns to 99, which is no position, at a second change: a
    // change at 12 gives 12, and another at 40 gives 99.
    for (int i = 0; i < 81; ++i)
        if (s.board().shown[i] != before[i]) filled = filled < 0 ? i : 99;
    ASSERT_GE(filled, 0);
    ASSERT_NE(filled, 99) << "one cell";
    EXPECT_EQ(s.board().shown[filled], s.board().solution[filled]);
    EXPECT_EQ(game.text("trayHint").substr(0, 6), "Hint: ");
    EXPECT_EQ(s.hintsUsed(), 1);
    EXPECT_TRUE(s.undoButton->interactable) << "a hint is a move";

    fillAllBut(game, s, -1);
    EXPECT_TRUE(game.visible("solvedBanner"));
    EXPECT_NE(game.text("solvedTimeText").find("Hints 1"), std::string::npos);
    // The store held no earlier solve, so any time is a new best and the count starts at 1.
    EXPECT_EQ(game.text("solvedRecordText"), "Easy · New best! · 1 solved");
    EXPECT_EQ(game.prefs().getInt(sudoku::kSolvedKey), 1);
    EXPECT_TRUE(game.prefs().hasKey(sudoku::kBestEasyKey));
    EXPECT_EQ(game.prefs().getString(sudoku::kSavedKey), "") << "a solved puzzle is not resumed";
    EXPECT_FALSE(s.hintButton->interactable);
    EXPECT_TRUE(sudoku::progressLine(game.prefs(), "en").starts_with("1 solved · Easy 00:0"));
    EXPECT_TRUE(sudoku::progressLine(game.prefs(), "de").starts_with("1 gelöst · Leicht 00:0"));
}

TEST(SudokuPlay, ASlowerSolveKeepsTheBestAndARevealedPuzzleDoesNotCount) {
    HeadlessGame game(sudokuScene(12));
    // Stored before the scene opens: a best time of 5 seconds and three solved puzzles. The ten
    // seconds waited below make this solve slower, so the best stays 5 while the count goes from 3
    // to 4.
    game.prefs().setInt(sudoku::kBestEasyKey, 5);
    game.prefs().setInt(sudoku::kSolvedKey, 3);
    openPlaying(game);
    Sudoku& s = controller(game);
    game.stepSeconds(10);
    fillAllBut(game, s, -1);
    EXPECT_EQ(game.text("solvedRecordText"), "Easy · Best 00:05 · 4 solved");
    EXPECT_EQ(game.prefs().getInt(sudoku::kBestEasyKey), 5);

    ASSERT_TRUE(game.tap("newButton"));
    // The old board already meets what waitPlaying looks for, so the reload needs these frames
    // first. The controller is fetched again afterwards because the new scene has its own.
    game.step(2);
    waitPlaying(game);
    Sudoku& next = controller(game);
    ASSERT_TRUE(game.tap("solutionButton"));
    ASSERT_TRUE(game.tap("confirmShow"));
    // The reveal takes effectTime to cross the board; half a second more leaves room for a banner
    // that must not come.
    game.stepSeconds(next.effectTime + 0.5);
    EXPECT_FALSE(game.visible("solvedBanner"));
    EXPECT_EQ(game.prefs().getInt(sudoku::kSolvedKey), 4);
    EXPECT_EQ(game.prefs().getString(sudoku::kSavedKey), "");
}

// A fresh folder for one test's data, deleted with its contents when the object goes. It has to
// outlive the games that store into it, so declare it before them.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the chosen name over the X characters, so this must be an array of its
        // own and not a pointer to a literal.
        char name[] = "/tmp/pairs-sudoku-XXXXXX";
        if (mkdtemp(name)) path = name;
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

TEST(SudokuPlay, AnUnfinishedPuzzleComesBackAfterTheMenuAQuitOrAKill) {
    TempFolder data, killed;
    HeadlessOptions o = sudokuScene(13);
    o.dataDir = data.path;
    sudoku::Digits clues{}, entries{};
    int a = -1, b = -1;
    {
        HeadlessGame game(o);
        openPlaying(game);
        Sudoku& s = controller(game);
        a = firstEmpty(s);
        b = firstEmpty(s, a + 1);
        // A wrong digit on purpose, from 1 to 9 and never the solution: 4 gives 5 and 9 gives 1.
        // An entry that differs from the solution shows that the player's digits come back, not
        // the right ones.
        s.enter(a, s.board().solution[a] % 9 + 1);
        s.mark(b, 2);
        game.stepSeconds(20);
        // The last move before the copy below; the mark 7 is looked for in both folders later.
        s.mark(b, 7);
        entries = s.board().shown;
        for (int i = 0; i < 81; ++i) clues[i] = s.board().clue[i] ? s.board().solution[i] : 0;
        // A kill a moment later: the store as its writer has left it on disk.
        dynamic_cast<platform::SqlitePrefStore&>(game.prefs()).settle();
        // Copied while the game is still running, so nothing that happens on leaving the scene or
        // on closing can be in this folder.
        std::filesystem::copy(data.path, killed.path,
                              std::filesystem::copy_options::overwrite_existing |
                                  std::filesystem::copy_options::recursive);
        // The menu and back.
        game.pressBack();
        game.step(2);
        ASSERT_EQ(game.scene(), "Puzzles");
        game.open(sudoku::kScene);
        waitPlaying(game);
        Sudoku& again = controller(game);
        EXPECT_EQ(again.board().shown, entries);
        EXPECT_TRUE(hasMark(game, b, '2'));
        EXPECT_TRUE(hasMark(game, b, '7'));
        EXPECT_GE(again.secondsPlayed(), 20);
        EXPECT_TRUE(logHas(game, "the unfinished puzzle is back"));
    }
    // The first folder was left by a game that closed in order, the second is the copy taken while
    // it ran; both must resume alike.
    for (const auto& folder : {data.path, killed.path}) {
        HeadlessOptions reopened = o;
        // The seed is the same as before, so matching clues alone could come from a newly made
        // puzzle. The wrong entry and the marks can come only from the saved one.
        reopened.dataDir = folder;
        HeadlessGame game(reopened);
        openPlaying(game);
        Sudoku& s = controller(game);
        EXPECT_EQ(s.board().shown, entries) << folder;
        EXPECT_TRUE(hasMark(game, b, '7')) << folder;
        for (int i = 0; i < 81; ++i)
            EXPECT_EQ(s.board().clue[i] ? s.board().shown[i] : 0, clues[i]);
        EXPECT_GE(game.text("clockText"), "00:20");
    }
    // "New puzzle" starts afresh.
    HeadlessGame game(o);
    openPlaying(game);
    ASSERT_TRUE(game.tap("newButton"));
    game.step(2);
    waitPlaying(game);
    // A resumed puzzle would bring the wrong digit in a with it, so a count of zero shows that the
    // save was not used.
    EXPECT_EQ(controller(game).play().entries(), 0);
    EXPECT_NE(controller(game).board().shown, entries);
}

TEST(SudokuPlay, TheChosenGradeIsKeptAndTheNextPuzzleHasIt) {
    HeadlessGame game(sudokuScene(14));
    openPlaying(game);
    Sudoku& s = controller(game);
    EXPECT_EQ(s.difficulty(), sudoku::Difficulty::easy);
    // handGrade takes a board in reading order, while the scene numbers its cells box by box,
    // hence the conversion. Its grades count up from 0 for easy, as the stored setting does.
    EXPECT_EQ(sudoku::handGrade(readingOrder(s.board().shown)), 0);
    // Medium comes last on purpose, because the last choice is the one the next puzzle must have.
    // Easy is never tapped, so button 0 has the plain colour both times.
    for (const auto& [button, grade] : {std::pair{"difficultyhard", 2}, {"difficultymedium", 1}}) {
        ASSERT_TRUE(game.tap(button));
        EXPECT_EQ(game.prefs().getInt(sudoku::kDifficultyKey), grade);
        EXPECT_EQ(s.difficultyButtons[grade]->color, s.difficultyChosenColor);
        EXPECT_EQ(s.difficultyButtons[0]->color, s.difficultyColor);
    }
    EXPECT_EQ(s.difficulty(), sudoku::Difficulty::easy) << "the puzzle on the board keeps its own";
    ASSERT_TRUE(game.tap("newButton"));
    game.step(2);
    waitPlaying(game);
    EXPECT_EQ(controller(game).difficulty(), sudoku::Difficulty::medium);
    EXPECT_EQ(sudoku::handGrade(readingOrder(controller(game).board().shown)), 1);
}

}  // namespace
}  // namespace pairs
