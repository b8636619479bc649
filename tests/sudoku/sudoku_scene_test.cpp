/*
 * Drives the sudoku scene through a headless game, from the building of the board to its reload,
 * and compares the controller's records with what the objects on screen show. Except for the first
 * test, which watches the building itself, the tests wait in openPlaying until the covers are gone
 * and the tray is complete. Input then goes in as taps, drags, key presses or single mouse frames,
 * and the outcome is read back after the frames that carry it out. Seeds are fixed, so a test
 * meets the same puzzle on every run.
 */
#include "sudoku/sudoku.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "reference_solver.h"
#include "scene_test_support.h"
#include "sudoku/generate_command.h"
#include "sudoku_test_support.h"

namespace pairs {
namespace {

using namespace sudoku_test;
using sudoku::line;
using sudoku::readingOrder;
using sudoku::referenceCompletions;

// Counts the cell objects that exist in the scene. The controller's list has all 81 records before
// the objects appear, so its size cannot tell how far the building has come.
int cellsOnBoard(HeadlessGame& game) {
    return static_cast<int>(game.engine().findAllWithTag("cell").size());
}

TEST(SudokuScene, TheBoardIsBuiltBoxByBoxThenFadesInWithItsPuzzle) {
    HeadlessGame game(sudokuScene(4));
    game.start();
    // Stops as soon as the records exist, which is early enough to see the board still being
    // built.
    ASSERT_TRUE(game.stepUntil([&] {
        Sudoku* s = game.engine().findObjectOfType<Sudoku>();
        return s && s->cells.size() == 81;
    }));
    Sudoku& s = controller(game);
    ASSERT_EQ(s.cells.size(), 81u);
    EXPECT_FALSE(s.numbers->activeSelf());
    EXPECT_FLOAT_EQ(s.newButton->color.a, 0.3f);
    EXPECT_EQ(s.grid->cellSize.x, s.grid->cellSize.y);

    // Building: cells come one by one in list order, every one still a clue under its cover.
    game.stepSeconds(s.effectTime / 2);
    const int halfway = cellsOnBoard(game);
    // Half of the 81 cells would be about 40; the wide range allows for the frame timing.
    EXPECT_GT(halfway, 20);
    EXPECT_LT(halfway, 60);
    for (int i = 0; i < halfway; ++i) {
        ASSERT_NE(game.find(std::to_string(i)), nullptr) << i;
        // Nine cells go to a box in list order, so cell 13 must hang under box1.
        EXPECT_EQ(game.find(std::to_string(i))->parent()->name(), "box" + std::to_string(i / 9));
        EXPECT_FLOAT_EQ(coverOf(game, i).color.a, 1);
    }
    EXPECT_TRUE(std::all_of(s.cells.begin(), s.cells.end(), [](const cell& c) { return c.clue; }));
    EXPECT_GT(s.loadingText->color.a, 0);
    // Asked for in the middle of the building. A reload would bring a new controller, so the same
    // address two frames later shows that none took place.
    s.restart();
    game.step(2);
    EXPECT_EQ(&controller(game), &s) << "restart waits for the puzzle";

    // Made: the clues are painted, the rest empty on the cell picture, and the fade runs.
    ASSERT_TRUE(game.stepUntil([&] { return s.fade; }, 3));
    EXPECT_EQ(cellsOnBoard(game), 81);
    // Counted from the records, to be compared with the limit and with the count taken from the
    // board itself.
    int clues = 0;
    for (int i = 0; i < 81; ++i) {
        const cell& c = s.cells[static_cast<size_t>(i)];
        engine::Image& image = imageOf(game, i);
        if (c.clue) {
            ++clues;
            EXPECT_EQ(c.label->text, std::to_string(c.solution));
            EXPECT_EQ(c.label->color, s.clueLabelColor);
            EXPECT_EQ(image.color, s.clueColor);
            // A clue is a plain coloured square; the cell picture belongs to the open cells.
            EXPECT_TRUE(image.picture.texture.empty());
        } else {
            EXPECT_EQ(c.label->text, "");
            EXPECT_EQ(c.label->color, s.labelColor);
            EXPECT_EQ(image.color, s.emptyColor);
            EXPECT_EQ(image.picture.texture, "sudoku_cell");
        }
    }
    // No limit is stored in this test, so the default of 50 applies.
    EXPECT_LE(clues, 50);
    EXPECT_EQ(clues, sudoku::clues(s.board()));
    // The fade flag is seen before the fade has acted on the objects; one frame later the button
    // is at full strength, the loading text is gone and the last cell's cover has begun to clear.
    game.step();
    EXPECT_FLOAT_EQ(s.newButton->color.a, 1);
    EXPECT_FLOAT_EQ(s.loadingText->color.a, 0);
    EXPECT_LT(coverOf(game, 80).color.a, 1);

    // The tray shows children 1 to 10 in turn and child 0 last.
    ASSERT_TRUE(s.numbers->activeSelf());
    std::vector<size_t> order;
    ASSERT_TRUE(game.stepUntil(
        [&] {
            // Notes a child the first time it is seen active. Children that turn up in the same
            // check are noted in index order, so child 0 can come last only if it appeared after
            // the other ten.
            for (size_t k = 0; k < s.numbers->childCount(); ++k)
                if (s.numbers->child(k)->activeSelf() &&
                    std::find(order.begin(), order.end(), k) == order.end())
                    order.push_back(k);
            return order.size() == s.numbers->childCount();
        },
        4));
    EXPECT_EQ(order, (std::vector<size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    ASSERT_TRUE(game.stepUntil([&] { return !s.fade; }, 3));
    // The fade may take the alpha a little below zero, so this is no test for equality.
    EXPECT_LE(coverOf(game, 0).color.a, 0);
}

TEST(SudokuScene, TheSeededPuzzleIsTheGeneratorsPuzzle) {
    HeadlessGame game(sudokuScene(9));
    openPlaying(game);
    std::ostringstream out, err;
    // The command gets the scene's seed and the grade a scene without a stored choice has. Any
    // extra random draw on either side before or during generation would make the two puzzles
    // differ.
    ASSERT_EQ(sudoku::generateCommand({"1", "--difficulty", "easy", "--seed", "9"}, out, err), 0);
    EXPECT_EQ(line(controller(game).board().shown) + "\n", out.str());
}

TEST(SudokuScene, ADroppedChipWritesItsDigitAndARefusedOneGlidesBack) {
    HeadlessGame game(sudokuScene(2));
    openPlaying(game);
    Sudoku& s = controller(game);
    const int empty = firstEmpty(s), clue = firstClue(s);

    Object* five = game.find("chip5");
    DragNumber* chip = five->getComponent<DragNumber>();
    const Vec2 home = chip->startPosition;
    ASSERT_TRUE(game.drag("chip5", std::to_string(empty)));
    EXPECT_EQ(shown(s, empty), "5");
    EXPECT_EQ(s.board().shown[static_cast<size_t>(empty)], 5) << "the board holds the entry";
    EXPECT_TRUE(chip->animator->getBool("end"));
    // Long enough for the chip's short hold over the cell to end; after it the flag is off and the
    // chip is back in its place.
    game.stepSeconds(0.35);
    EXPECT_FALSE(chip->animator->getBool("end"));
    EXPECT_EQ(five->rect().position(), home);
    // Another chip over the same cell replaces the digit.
    ASSERT_TRUE(game.drag("chip8", std::to_string(empty)));
    EXPECT_EQ(shown(s, empty), "8");
    game.stepSeconds(0.35);

    // On a clue, or far from any cell: nothing changes and the chip glides home.
    const std::string clueText = shown(s, clue);
    ASSERT_TRUE(game.drag("chip5", std::to_string(clue)));
    EXPECT_EQ(shown(s, clue), clueText);
    // A refused drop sets this flag and the chip travels back over several frames, whereas an
    // accepted one is held over the cell and then put back.
    EXPECT_TRUE(chip->returnToStart);
    ASSERT_TRUE(game.stepUntil([&] { return !chip->returnToStart; }, 2));
    EXPECT_EQ(five->rect().position(), home);
    // The button lies away from the cells, so no cell is near enough to take the digit.
    ASSERT_TRUE(game.drag("chip5", "newButton"));
    ASSERT_TRUE(game.stepUntil([&] { return !chip->returnToStart; }, 2));
    EXPECT_EQ(five->rect().position(), home);
    EXPECT_EQ(shown(s, empty), "8");

    // The eraser empties a cell.
    ASSERT_TRUE(game.drag("chipErase", std::to_string(empty)));
    EXPECT_EQ(shown(s, empty), "");
}

TEST(SudokuScene, WhileDraggingOnlyTheClosestCellInReachIsOutlined) {
    HeadlessGame game(sudokuScene(2));
    openPlaying(game);
    Sudoku& s = controller(game);
    const int empty = firstEmpty(s), clue = firstClue(s);
    // Counts over the whole board, so a second outline left on some other cell is noticed too.
    const auto litCells = [&] {
        int lit = 0;
        for (int i = 0; i < 81; ++i) lit += outlined(game, i) ? 1 : 0;
        return lit;
    };
    const Vec2 from = *game.centre("chip3");
    const auto moveTo = [&](Vec2 to) {
        // Six frames with the button held, the last exactly on the target. Every call starts again
        // from the chip's home and not from where the pointer was.
        for (int k = 1; k <= 6; ++k)
            game.frame({.mousePosition = lerp(from, to, k / 6.0f), .mouseHeld = true});
    };
    game.frame({.mousePosition = from, .mouseHeld = true, .mouseWentDown = true});
    // A little off the centre, so the cell has to be found by distance and not by an exact hit.
    moveTo(*game.centre(std::to_string(empty)) + Vec2{10, -10});
    EXPECT_TRUE(outlined(game, empty));
    EXPECT_EQ(litCells(), 1);
    moveTo(*game.centre(std::to_string(clue)));
    EXPECT_EQ(litCells(), 0) << "a clue never lights";
    moveTo(*game.centre("maxCluesText"));
    EXPECT_EQ(litCells(), 0) << "out of reach";
    moveTo(*game.centre(std::to_string(empty)));
    EXPECT_EQ(litCells(), 1);
    // The release both clears the outline and writes the digit, with the pointer back over the
    // open cell.
    game.frame({.mousePosition = *game.centre(std::to_string(empty)), .mouseWentUp = true});
    EXPECT_EQ(litCells(), 0);
    EXPECT_EQ(shown(s, empty), "3");
}

TEST(SudokuScene, AHoldOverACellIsNotCutShortByTheNextDrag) {
    HeadlessGame game(sudokuScene(2));
    openPlaying(game);
    Sudoku& s = controller(game);
    const int empty = firstEmpty(s);
    DragNumber* chip = game.find("chip2")->getComponent<DragNumber>();
    ASSERT_TRUE(game.drag("chip2", std::to_string(empty), 4));
    // Read right after the drop, while the chip is still held over the cell.
    const Vec2 over = game.find("chip2")->rect().position();
    // A new drag begins at once, from where the chip is held.
    game.frame({.mousePosition = over, .mouseHeld = true, .mouseWentDown = true});
    game.frame({.mousePosition = over + Vec2{0, 40}, .mouseHeld = true});
    // The first drop's hold runs out in the middle of the second drag. It puts the chip in its
    // tray place although the button is still down.
    game.stepSeconds(0.35);
    EXPECT_FALSE(chip->animator->getBool("end"));
    EXPECT_EQ(game.find("chip2")->rect().position(), chip->startPosition);
    // The next movement has to bring the chip back under the pointer; if the end of the hold had
    // cancelled the drag, it would stay in the tray.
    game.frame({.mousePosition = over + Vec2{0, 80}, .mouseHeld = true});
    EXPECT_EQ(game.find("chip2")->rect().position(), (over + Vec2{0, 80}));
    game.frame({.mousePosition = over + Vec2{0, 80}, .mouseWentUp = true});
}

TEST(SudokuScene, AChipGlidesHomeToItsPlaceAfterTheWindowChangedSize) {
    HeadlessGame game(sudokuScene(2));
    openPlaying(game);
    game.engine().setScreenSize(1600, 1200);
    game.step(2);
    Object* five = game.find("chip5");
    // Read after the layout has had two frames to follow the new size. A start position kept from
    // before the change would send the chip to the wrong place.
    const Vec2 home = five->rect().position();
    ASSERT_TRUE(game.drag("chip5", "newButton"));
    ASSERT_TRUE(
        game.stepUntil([&] { return !five->getComponent<DragNumber>()->returnToStart; }, 2));
    EXPECT_EQ(five->rect().position(), home);
}

TEST(SudokuScene, ATappedChipThenATappedCellPlacesTheDigit) {
    HeadlessGame game(sudokuScene(5));
    openPlaying(game);
    Sudoku& s = controller(game);
    const int a = firstEmpty(s), b = firstEmpty(s, a + 1), clue = firstClue(s);
    ASSERT_TRUE(game.tap("chip7"));
    EXPECT_EQ(s.chosenChip(), game.find("chip7")->getComponent<DragNumber>());
    ASSERT_TRUE(game.tap(std::to_string(a)));
    // The chip stays chosen after it has written, so one choice serves for several cells.
    ASSERT_TRUE(game.tap(std::to_string(b)));
    EXPECT_EQ(shown(s, a), "7");
    EXPECT_EQ(shown(s, b), "7");
    const std::string clueText = shown(s, clue);
    ASSERT_TRUE(game.tap(std::to_string(clue)));
    EXPECT_EQ(shown(s, clue), clueText);
    // Tapped again, the chip is let go; a tap on a cell then changes nothing.
    ASSERT_TRUE(game.tap("chip7"));
    EXPECT_EQ(s.chosenChip(), nullptr);
    // The eraser is chosen and used like a digit chip, and what it writes is an empty cell.
    ASSERT_TRUE(game.tap("chipErase"));
    ASSERT_TRUE(game.tap(std::to_string(a)));
    EXPECT_EQ(shown(s, a), "");
    // A drag is no tap: it leaves the chosen chip as it was.
    ASSERT_TRUE(game.drag("chip1", std::to_string(a)));
    // The eraser was chosen before the drag and must still be, although chip1 was the last one
    // used.
    EXPECT_EQ(s.chosenChip(), game.find("chipErase")->getComponent<DragNumber>());
}

TEST(SudokuScene, ATapThatMissesEveryCellGoesToTheNearestOneOnTheBoard) {
    HeadlessGame game(sudokuScene(5));
    openPlaying(game);
    Sudoku& s = controller(game);
    const auto box = [&](int position) {
        return game.find(std::to_string(position))->rect().canvasBounds();
    };
    // One tap near a cell and the position it should select. An offset of 0 keeps that axis at the
    // cell's middle; any other is measured outwards from the edge on its side.
    struct Case {
        int cell;
        float dx, dy;  // from the cell's edge: its right (+x) or left (-x), its top or bottom
        int picked;
    };
    // Cells 2 and 9 (box by box) sit either side of a box line; 0 and 80 at the corners.
    for (Case c : {Case{40, 0.5f, 0, 40},
                   {40, -0.5f, 0, 40},
                   {40, 0, 0.5f, 40},
                   {2, 2, 0, 2},
                   {2, 6, 0, 9},
                   {0, -12, 0, 0},
                   {0, 0, 8, 0},
                   {80, 12, -12, 80}}) {
        // For the cases of cell 2: 2 units past its right edge is still nearest to cell 2, while 6
        // units lies beyond the middle of the gap and belongs to cell 9, its neighbour in the next
        // box.
        const engine::Rect r = box(c.cell);
        const Vec2 at{c.dx > 0   ? r.x + r.width + c.dx
                      : c.dx < 0 ? r.x + c.dx
                                 : r.x + r.width / 2,
                      c.dy > 0   ? r.y + r.height + c.dy
                      : c.dy < 0 ? r.y + c.dy
                                 : r.y + r.height / 2};
        // Cells carry a tag, so an empty one proves that the tap lands beside the cells. Without
        // this check a direct hit could pass as a near miss.
        ASSERT_EQ(game.engine().topmostTargetAt(at)->tag(), "") << "a miss, for cell " << c.cell;
        game.tapAt(at);
        EXPECT_EQ(s.selected(), c.picked) << c.cell << " " << c.dx << " " << c.dy;
    }
    // With a chip chosen, the near miss writes its digit.
    const int empty = firstEmpty(s);
    ASSERT_TRUE(game.tap("chip6"));
    const engine::Rect r = box(empty);
    game.tapAt({r.x + r.width + 0.5f, r.y + r.height / 2});
    EXPECT_EQ(shown(s, empty), "6");
    // Off the board, just over the chips, no cell is picked.
    const engine::Rect chip = game.find("chip1")->rect().canvasBounds();
    // Level with the middle of cell 40 and 5 units above the chips' top edge, so only the height
    // keeps it off the board. The selection must stay where the near miss put it.
    game.tapAt({box(40).x + box(40).width / 2, chip.y + chip.height + 5});
    EXPECT_EQ(s.selected(), empty);
}

TEST(SudokuScene, KeysWriteIntoTheCellUnderThePointer) {
    HeadlessGame game(sudokuScene(6));
    openPlaying(game);
    Sudoku& s = controller(game);
    const int empty = firstEmpty(s), clue = firstClue(s);
    game.hoverAt(*game.centre(std::to_string(empty)));
    game.pressKey(engine::Key::digit4);
    EXPECT_EQ(shown(s, empty), "4");
    game.pressKey(engine::Key::digit9);
    EXPECT_EQ(shown(s, empty), "9");
    game.pressKey(engine::Key::backspace);
    EXPECT_EQ(shown(s, empty), "");
    game.pressKey(engine::Key::digit1);
    game.pressKey(engine::Key::del);
    EXPECT_EQ(shown(s, empty), "");
    const std::string clueText = shown(s, clue);
    game.hoverAt(*game.centre(std::to_string(clue)));
    game.pressKey(engine::Key::digit4);
    game.pressKey(engine::Key::del);
    EXPECT_EQ(shown(s, clue), clueText);
    // The cell hovered last was the clue, so a digit typed with the pointer on the button has no
    // reason to reach the open cell.
    game.hoverAt(*game.centre("newButton"));
    game.pressKey(engine::Key::digit4);
    EXPECT_EQ(shown(s, empty), "");
}

TEST(SudokuScene, TheRevealColoursEachEntryAndWritesTheSolution) {
    HeadlessGame game(sudokuScene(8));
    openPlaying(game);
    Sudoku& s = controller(game);
    // Three kinds of open cell are needed: one answered rightly, one wrongly and one left blank.
    // Each search starts behind the cell found before, so they differ.
    const int right = firstEmpty(s), wrong = firstEmpty(s, right + 1),
              blank = firstEmpty(s, wrong + 1), clue = firstClue(s);
    s.enter(right, s.cells[static_cast<size_t>(right)].solution);
    s.enter(wrong, std::stoi(wrongDigit(s, wrong)));
    // It asks first; kept playing, nothing changes.
    ASSERT_TRUE(game.tap("solutionButton"));
    ASSERT_TRUE(game.visible("confirmSolution"));
    EXPECT_EQ(game.text("confirmText"), "Show the solution? This puzzle will not count.");
    ASSERT_TRUE(game.tap("confirmCancel"));
    EXPECT_FALSE(game.visible("confirmSolution"));
    // Waits as long as a whole reveal would take, so a reveal started in spite of the refusal
    // would show in the blank cell.
    game.stepSeconds(s.effectTime + 0.5);
    EXPECT_EQ(shown(s, blank), "");
    ASSERT_TRUE(game.tap("solutionButton"));
    ASSERT_TRUE(game.tap("confirmShow"));
    // The pointer leaves the board because a hovered cell is selected, and the highlight's colours
    // would cover those of the reveal.
    game.hoverAt(*game.centre("headerTitle"));
    game.stepSeconds(s.effectTime + 0.5);
    EXPECT_EQ(imageOf(game, right).color, s.correctColor);
    EXPECT_EQ(imageOf(game, wrong).color, s.wrongColor);
    // A cell left blank is coloured like a wrong answer.
    EXPECT_EQ(imageOf(game, blank).color, s.wrongColor);
    EXPECT_EQ(imageOf(game, clue).color, s.clueColor);
    for (int i = 0; i < 81; ++i)
        EXPECT_EQ(shown(s, i), std::to_string(s.cells[static_cast<size_t>(i)].solution)) << i;
    // The reveal has replaced the wrong digit, so its label has the ordinary colour again.
    EXPECT_EQ(s.cells[static_cast<size_t>(wrong)].label->color, s.labelColor);
    // A second reveal, without a question, finds every entry right; the board stays playable.
    ASSERT_TRUE(game.tap("solutionButton"));
    EXPECT_FALSE(game.visible("confirmSolution"));
    game.stepSeconds(s.effectTime + 0.5);
    // The first reveal wrote the solution into the open cells, so this one finds the former wrong
    // and blank cells right as well.
    for (int i = 0; i < 81; ++i) {
        if (s.cells[static_cast<size_t>(i)].clue) continue;
        EXPECT_EQ(imageOf(game, i).color, s.correctColor);
    }
    EXPECT_FALSE(game.visible("solvedBanner")) << "a revealed board is not a solved one";
    ASSERT_TRUE(game.drag("chip1", std::to_string(wrong)));
    EXPECT_EQ(shown(s, wrong), "1");
}

TEST(SudokuScene, ABoardFilledInRightIsCelebratedWithItsTime) {
    HeadlessGame game(sudokuScene(3));
    openPlaying(game);
    Sudoku& s = controller(game);
    EXPECT_FALSE(game.visible("solvedBanner"));
    game.stepSeconds(65);
    for (int i = 0; i < 81; ++i) {
        cell& c = s.cells[static_cast<size_t>(i)];
        if (c.clue) continue;
        // The key goes to the selected cell, so the pointer has to be on the cell before its digit
        // is pressed.
        game.hoverAt(*game.centre(std::to_string(i)));
        game.pressKey(engine::digitKey(c.solution));
    }
    game.step();
    EXPECT_TRUE(game.visible("solvedBanner"));
    // Sixty-five seconds were waited and filling the board adds a little more, so the last figure
    // is left open.
    EXPECT_EQ(game.text("solvedTimeText").substr(0, 9), "Time 01:0");
    EXPECT_TRUE(logHas(game, "Sudoku solved in 01:0"));
    ASSERT_FALSE(game.soundsPlayed().empty());
    EXPECT_EQ(game.soundsPlayed().back(), "gameover");
    // Once: changing a cell and putting it back is no second celebration.
    const size_t sounds = game.soundsPlayed().size();
    const int empty = firstEmpty(s);
    game.hoverAt(*game.centre(std::to_string(empty)));
    game.pressKey(engine::Key::del);
    // The board is complete again at this point, which is the very state that set off the first
    // celebration.
    game.pressKey(engine::digitKey(s.cells[static_cast<size_t>(empty)].solution));
    game.step();
    EXPECT_EQ(game.soundsPlayed().size(), sounds);
}

TEST(SudokuScene, TheClueLimitIsReadShownAndStoredButTheBoardWaitsForTheNextPuzzle) {
    {
        HeadlessGame game(sudokuScene());
        openPlaying(game);
        Sudoku& s = controller(game);
        EXPECT_EQ(s.maxClues, 50);
        EXPECT_EQ(s.maxCluesSlider->value(), 50);
        EXPECT_EQ(game.text("maxCluesText"), "50");
        // The red values checked here fit 1 - value / 100: 50 gives 0.5, and 30 further down gives
        // 0.7. The green fits value / 130, about 0.385 for 50.
        EXPECT_NEAR(s.maxCluesHandle->color.r, 0.5f, 1e-6);
        EXPECT_NEAR(s.maxCluesHandle->color.g, 50 / 130.0f, 1e-6);
        EXPECT_EQ(s.clueGeneratorType, sudoku::clueGenerator::simple);
        EXPECT_FALSE(game.prefs().hasKey(sudoku::kMaxCluesKey)) << "reading stores nothing";

        // A copy, so the clues can be compared after the slider has moved; the new limit must not
        // touch the board in play.
        const sudoku::Grid before = s.board();
        s.maxCluesSlider->setValue(30);
        EXPECT_EQ(game.prefs().getInt(sudoku::kMaxCluesKey), 30);
        EXPECT_EQ(game.text("maxCluesText"), "30");
        EXPECT_EQ(s.maxClues, 30);
        EXPECT_NEAR(s.maxCluesHandle->color.r, 0.7f, 1e-6);
        EXPECT_EQ(s.board().clue, before.clue);
        // Lets the slider hold a fraction. The stored limit is then cut down and not rounded: 40.9
        // becomes 40.
        s.maxCluesSlider->wholeNumbers = false;
        s.maxCluesSlider->setValue(40.9f);
        EXPECT_EQ(game.prefs().getInt(sudoku::kMaxCluesKey), 40);
    }
    // The two values sit on either side of the change of strategy: 23 takes the efficient one and
    // 24 the simple one.
    for (const auto& [stored, strategy] :
         {std::pair{23, sudoku::clueGenerator::efficient}, {24, sudoku::clueGenerator::simple}}) {
        HeadlessGame game(sudokuScene(12));
        openPlaying(game, stored);
        Sudoku& s = controller(game);
        EXPECT_EQ(s.maxCluesSlider->value(), stored);
        EXPECT_EQ(s.clueGeneratorType, strategy) << stored;
        EXPECT_LE(sudoku::clues(s.board()), stored);
        // The solver counts up to 2, so a result of 1 means that the puzzle has exactly one
        // completion.
        EXPECT_EQ(referenceCompletions(readingOrder(s.board().shown), 2), 1);
    }
}

TEST(SudokuScene, AStoredLimitOutsideTheSliderIsReadAsItsNearestEnd) {
    // The slider runs from 22 to 81, so 5 and -3 are both read as 22 and 200 as 81.
    for (const auto& [stored, read] : {std::pair{5, 22}, {-3, 22}, {200, 81}}) {
        HeadlessGame game(sudokuScene(5));
        openPlaying(game, stored);
        Sudoku& s = controller(game);
        EXPECT_EQ(s.maxClues, read) << stored;
        EXPECT_EQ(game.text("maxCluesText"), std::to_string(read));
        if (read == 81) {
            // The handle at its far end stays clear of the value beside it.
            const auto right = [&](const char* name) {
                const Object& o = *game.find(name);
                // Goes through the canvas transform, because the handle and the text have
                // different parents and their local positions cannot be compared.
                return o.rect().localToCanvas().apply(o.rect().rect().max()).x;
            };
            const Object& text = *game.find("maxCluesText");
            const float textLeft = text.rect().localToCanvas().apply(text.rect().rect().min()).x;
            EXPECT_LE(right("maxCluesHandle"), textLeft);
        }
        EXPECT_LE(sudoku::clues(s.board()), read);
        // Holds for the full board too: with no open cell the solver counts the board itself as
        // its one completion.
        EXPECT_EQ(referenceCompletions(readingOrder(s.board().shown), 2), 1);
    }
}

TEST(SudokuScene, AllCluesIsNoWinAndAnUnreachableGradeSaysSoInTheLog) {
    HeadlessGame game(sudokuScene(5));
    // Grade 2 is hard, which a board of 81 clues can never reach. The scene must still come up
    // with a puzzle and say in the log that the grade was missed.
    game.prefs().setInt(sudoku::kDifficultyKey, 2);
    openPlaying(game, 81);
    Sudoku& s = controller(game);
    EXPECT_EQ(sudoku::clues(s.board()), 81);
    EXPECT_TRUE(logHas(game, "Sudoku: no hard puzzle in")) << "a full board is graded easy";
    // Gives a banner time to appear. The board equals its solution from the start, but with no
    // cell left to the player it is not counted as solved.
    game.stepSeconds(2);
    EXPECT_FALSE(game.visible("solvedBanner"));
    EXPECT_FALSE(s.solved());
    EXPECT_EQ(game.prefs().getInt(sudoku::kSolvedKey), 0);
}

TEST(SudokuScene, NewPuzzleReloadsOnceTheBoardHasFadedInAndBackLeadsToPuzzles) {
    HeadlessGame game(sudokuScene(3));
    openPlaying(game);
    // Kept as a copy, because the reload replaces the controller that owns the board.
    const sudoku::Grid first = controller(game).board();
    ASSERT_TRUE(game.tap("newButton"));
    game.step(2);
    EXPECT_EQ(game.scene(), "Sudoku");
    // Either sign fits a scene that has just been loaded: no cell records yet, or records whose
    // fade has not begun.
    EXPECT_TRUE(controller(game).cells.empty() || controller(game).fade == false);
    // The fade starts once the new puzzle is made, so the board can be compared from here on.
    ASSERT_TRUE(game.stepUntil([&] { return controller(game).fade; }, 4));
    EXPECT_NE(controller(game).board().solution, first.solution);
    // Pressed while the covers are still fading, so leaving must not depend on the board being
    // ready for play.
    game.pressBack();
    game.step();
    EXPECT_EQ(game.scene(), "Puzzles");
}

}  // namespace
}  // namespace pairs
