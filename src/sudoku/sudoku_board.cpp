// The sudoku board: the solution, the build box by box, the puzzle, the tray and the reveal.
#include <string>

#include "game/cell_size.h"
#include "game/deal.h"
#include "game/labels.h"
#include "game/services.h"
#include "sudoku/fill.h"
#include "sudoku/graded_puzzle.h"
#include "sudoku/grades.h"
#include "sudoku/sudoku.h"
#include "sudoku/sudoku_names.h"

namespace pairs {

// A record keeps only its label, so the cell is reached as the label's parent. The result is null
// for a position outside the list and for a cell the build has not placed yet.
engine::Object* Sudoku::cellObject(int position) const {
    if (position < 0 || position >= static_cast<int>(cells.size())) return nullptr;
    const engine::Text* label = cells[position].label.get();
    return label ? label->object().parent() : nullptr;
}

engine::Image* Sudoku::imageOf(int position) const {
    engine::Object* c = cellObject(position);
    return c ? c->getComponent<engine::Image>() : nullptr;
}

engine::Image* Sudoku::coverOf(int position) const {
    engine::Object* c = cellObject(position);
    engine::Object* cover = c ? c->child(1) : nullptr;
    return cover ? cover->getComponent<engine::Image>() : nullptr;
}

engine::Object* Sudoku::marksOf(int position, bool create) {
    engine::Object* c = cellObject(position);
    if (!c) return nullptr;
    // A third child means the marks were cloned in earlier, so asking again with `create` never
    // adds a second set.
    if (c->childCount() > 2) return c->child(2);
    if (!create || !cellMarks) return nullptr;
    return &engine().instantiate(*cellMarks, c);
}

void Sudoku::generate() {
    // The solution's digits live in the working grid; the records mirror them. A puzzle brought
    // back is built the same way, with its own solution.
    if (resumed_) {
        board_ = resumed_->grid;
    } else {
        sudoku::generate(board_, engine().random());
    }
    play_ = sudoku::Play(board_);
    cells.assign(sudoku::kCells, pairs::cell{});
    // Positions run box by box, not row by row across the board: position 40 is in box 40 / 9 = 4,
    // as its fifth cell.
    for (int i = 0; i < sudoku::kCells; ++i) {
        cells[i].solution = board_.solution[i];
        cells[i].clue = board_.clue[i];
        cells[i].gridIndex = i / 9;
    }
    startRoutine(loadGrid());
}

// The waits add up to about effectTime: with 8.1 seconds, a cell appears every 0.1.
engine::Routine Sudoku::loadGrid() {
    return deal(*this, sudoku::kCells, effectTime / 81, &Sudoku::placeCell, DealWait::beforeEach);
}

// Positions must come in ascending order, since each multiple of 9 opens the box that the next
// eight cells also go into. The cell's name is its position, which positionOf() later reads back.
// The last position starts the step that makes the puzzle.
bool Sudoku::placeCell(int at) {
    engine::Engine& e = engine();
    if (at % 9 == 0) {
        box_ = engine::ObjectRef(e.instantiate(*cellGrid, &object()));
        box_->setName("box" + std::to_string(at / 9));
    }
    if (!box_ || !cell) return false;
    engine::Object& c = e.instantiate(*cell, box_.get());
    cells[at].label = firstChildLabel(&c);
    c.setName(std::to_string(at));
    if (auto* boxGrid = box_->getComponent<engine::GridLayout>())
        fitSquareCells(*boxGrid, box_->rect().rect(), 3, 3, false);
    if (at == sudoku::kCells - 1) startRoutine(builtBoard());
    return true;
}

engine::Routine Sudoku::builtBoard() {
    co_await engine::wait(0.2);
    getClues();
}

void Sudoku::getClues() {
    if (resumed_) {
        secondsBefore_ = resumed_->seconds;
        hints_ = resumed_->hints;
        // Play is rebuilt here with the saved marks; the one from generate() was made from the
        // grid alone. Passing its own grid to madePuzzle(), and not `board_`, keeps these marks
        // from being replaced there.
        play_ = sudoku::Play(resumed_->grid, resumed_->marks);
        engine().log().info("Sudoku: the unfinished puzzle is back");
        resumed_.reset();
        madePuzzle(play_.grid());
        return;
    }
    // The clues are taken out of `board_` itself, so it holds the finished puzzle afterwards.
    // Hitting either limit only logs a warning: the board is still shown, with more clues or
    // another grade than asked for.
    const sudoku::GradedOutcome outcome =
        sudoku::drawGraded(board_, clueGeneratorType, maxClues, difficulty_, engine().random());
    clueAttempts = outcome.clues.clueAttempts;
    if (outcome.clues.passLimitHit) {
        engine().log().warning("Sudoku: no clue pass got down to " + std::to_string(maxClues) +
                               " clues in " + std::to_string(outcome.clues.passes) +
                               " passes; showing the best, with " +
                               std::to_string(sudoku::clues(board_)) + " clues");
    }
    if (outcome.drawLimitHit) {
        engine().log().warning("Sudoku: no " + std::string(sudoku::difficultyName(difficulty_)) +
                               " puzzle in " + std::to_string(outcome.draws) + " draws at " +
                               std::to_string(maxClues) + " clues; showing a " +
                               std::string(sudoku::difficultyName(outcome.grade)) + " one");
    }
    madePuzzle(board_);
}

void Sudoku::madePuzzle(const sudoku::Grid& puzzle) {
    if (made_) return;
    // The address tells the two callers apart. A new puzzle was cut from `board_` after play_
    // copied the full solution, so play_ is made again; a resumed one already sits in play_.
    if (&puzzle == &board_) play_ = sudoku::Play(board_);
    for (int i = 0; i < sudoku::kCells; ++i) {
        cells[i].solution = puzzle.solution[i];
        cells[i].clue = puzzle.clue[i];
    }
    made_ = true;
    paint();
    showTools();
    save();
    // Set last, so the digits are painted under the covers before update() starts to fade them.
    fade = true;
}

// The children are switched off before the tray itself is switched on, so it does not flash up
// whole. With an effectTime of 1.5 the ten children come 0.1 seconds apart, and the hint line half
// a second after the last wait.
engine::Routine Sudoku::showNumbers() {
    if (!numbers) co_return;
    for (const auto& child : numbers->children()) child->setActive(false);
    numbers->setActive(true);
    for (size_t k = 1; k <= 10; ++k) {
        // Checked on every round, because the tray may have gone during the wait.
        if (!numbers || k >= numbers->childCount()) co_return;
        numbers->child(k)->setActive(true);
        co_await engine::wait(effectTime / 15);
    }
    co_await engine::wait(0.5);
    if (numbers && numbers->childCount() > 0) numbers->child(0)->setActive(true);
}

void Sudoku::showSolution() {
    // Only a puzzle that still counts asks first; before it is made the display shows nothing.
    if (made_ && !revealed_ && !celebrated_ && confirmPanel) {
        confirmPanel->setActive(true);
        return;
    }
    confirmSolution();
}

void Sudoku::confirmSolution() {
    if (confirmPanel) confirmPanel->setActive(false);
    // The clock stops and the saved text is emptied only the first time. On a celebrated board
    // `stoppedAt_` is left as it is, so the reveal does not lengthen the time played.
    if (made_ && !revealed_) {
        revealed_ = true;
        if (!celebrated_) stoppedAt_ = engine().time().timeExact();
        prefs(engine()).setString(sudoku::kSavedKey, "");
        showTools();
    }
    startRoutine(solution());
}

void Sudoku::cancelSolution() {
    if (confirmPanel) confirmPanel->setActive(false);
}

engine::Routine Sudoku::solution() {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (play_.grid().clue[i]) continue;
        // Compared before settle() writes the solution into the cell, or every entry would come
        // out right. An empty cell shows 0, which matches no solution digit, so it is marked
        // wrong.
        const bool right = play_.grid().shown[i] == play_.grid().solution[i];
        revealColour_[i] = right ? 1 : 2;
        play_.settle(i);
        paint();
        co_await engine::wait(effectTime / 81);
    }
}

}  // namespace pairs
