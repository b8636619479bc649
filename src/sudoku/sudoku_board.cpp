// The sudoku board: the solution, the build box by box, the puzzle, the tray and the reveal.
#include <string>

#include "game/cell_size.h"
#include "game/labels.h"
#include "sudoku/fill.h"
#include "sudoku/sudoku.h"

namespace pairs {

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

void Sudoku::generate() {
    // The solution's digits live in the working grid; the records mirror them.
    sudoku::generate(board_, engine().random());
    cells.assign(sudoku::kCells, pairs::cell{});
    for (int i = 0; i < sudoku::kCells; ++i) {
        cells[i].solution = board_.solution[i];
        cells[i].clue = board_.clue[i];
        cells[i].gridIndex = i / 9;
    }
    startRoutine(loadGrid());
}

engine::Routine Sudoku::loadGrid() {
    engine::Engine& e = engine();
    for (int i = 0; i < 9; ++i) {
        engine::ObjectRef box(e.instantiate(*cellGrid, &object()));
        box->setName("box" + std::to_string(i));
        for (int at = 9 * i; at < 9 * i + 9; ++at) {
            co_await engine::wait(effectTime / 81);
            if (!box || !cell) co_return;
            engine::Object& c = e.instantiate(*cell, box.get());
            cells[at].label = firstChildLabel(&c);
            c.setName(std::to_string(at));
            if (auto* boxGrid = box->getComponent<engine::GridLayout>())
                fitSquareCells(*boxGrid, box->rect().rect(), 3, 3, false);
        }
    }
    co_await engine::wait(0.2);
    getClues();
}

void Sudoku::getClues() {
    const sudoku::ClueOutcome outcome =
        sudoku::getClues(board_, clueGeneratorType, maxClues, engine().random());
    clueAttempts = outcome.clueAttempts;
    if (outcome.passLimitHit) {
        engine().log().warning("Sudoku: no clue pass got down to " + std::to_string(maxClues) +
                               " clues in " + std::to_string(outcome.passes) +
                               " passes; showing the best, with " +
                               std::to_string(sudoku::clues(board_)) + " clues");
    }
    paint();
    made_ = true;
    madeAt_ = engine().time().timeExact();
    fade = true;
}

void Sudoku::paint() {
    for (int i = 0; i < sudoku::kCells; ++i) {
        pairs::cell& c = cells[i];
        c.solution = board_.solution[i];
        c.clue = board_.clue[i];
        engine::Text* label = c.label.get();
        engine::Image* image = imageOf(i);
        if (!label || !image) continue;
        showDigit(i);
        if (c.clue) {
            label->color = clueLabelColor;
            image->color = clueColor;
            image->picture = {};
        } else {
            label->color = labelColor;
            image->color = emptyColor;
            image->picture = cellBackground;
        }
    }
}

engine::Routine Sudoku::showNumbers() {
    if (!numbers) co_return;
    for (const auto& child : numbers->children()) child->setActive(false);
    numbers->setActive(true);
    for (size_t k = 1; k <= 10; ++k) {
        if (!numbers || k >= numbers->childCount()) co_return;
        numbers->child(k)->setActive(true);
        co_await engine::wait(effectTime / 15);
    }
    co_await engine::wait(0.5);
    if (numbers && numbers->childCount() > 0) numbers->child(0)->setActive(true);
}

void Sudoku::showSolution() {
    if (made_) revealed_ = true;
    startRoutine(solution());
}

engine::Routine Sudoku::solution() {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (board_.clue[i]) continue;
        if (engine::Image* image = imageOf(i))
            image->color = board_.shown[i] == board_.solution[i] ? correctColor : wrongColor;
        board_.shown[i] = board_.solution[i];
        showDigit(i);
        co_await engine::wait(effectTime / 81);
    }
}

}  // namespace pairs
