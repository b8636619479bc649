// Beyond the drag: chips and cells chosen by taps, the keys on the highlighted cell, notes,
// undo and redo, and the hint.
#include <optional>

#include "game/keyboard_focus.h"
#include "game/name_number.h"
#include "game/services.h"
#include "sudoku/drag_number.h"
#include "sudoku/sudoku.h"
#include "sudoku/sudoku_texts.h"

namespace pairs {

// Gives -1 for every object while `cells` is still empty, before generate() has run.
int Sudoku::positionOf(const engine::Object& cellObject) const {
    const std::optional<int> at = nameNumber(cellObject);
    return at && *at < static_cast<int>(cells.size()) ? *at : -1;
}

// Squared distances are enough for comparing. There is no greatest distance, so a point far off
// the board still gets a cell; callers that care must check that themselves. On a tie the earlier
// position wins.
engine::Object* Sudoku::cellNearest(engine::Vec2 canvasPoint) const {
    engine::Object* nearest = nullptr;
    float best = 0;
    for (const pairs::cell& c : cells) {
        const engine::Text* label = c.label.get();
        engine::Object* o = label ? label->object().parent() : nullptr;
        if (!o || !o->activeInHierarchy()) continue;
        const engine::Vec2 d = o->rect().position() - canvasPoint;
        const float distance = d.x * d.x + d.y * d.y;
        if (!nearest || distance < best) {
            nearest = o;
            best = distance;
        }
    }
    return nearest;
}

bool Sudoku::isClue(int position) const {
    return position >= 0 && position < sudoku::kCells && board().clue[position];
}

void Sudoku::enter(int position, int digit) {
    if (!made_) return;
    // A write that play_ turns down changes nothing, so it causes no repaint and no save.
    if (play_.write(position, digit)) moved();
}

void Sudoku::mark(int position, int digit) {
    if (!made_) return;
    if (play_.toggleMark(position, digit)) moved();
}

void Sudoku::dropped(int position, int digit) {
    // Digit 0 goes to enter() even with notes on, since emptying a cell is not a mark.
    if (notesOn_ && digit > 0) {
        mark(position, digit);
    } else {
        enter(position, digit);
    }
}

void Sudoku::toggleNotes() {
    notesOn_ = !notesOn_;
    showTools();
}

void Sudoku::undo() {
    // play_.undo() stands last in the condition, so the history is not touched while the board is
    // locked.
    if (made_ && !revealed_ && !celebrated_ && play_.undo()) moved();
}

void Sudoku::redo() {
    if (made_ && !revealed_ && !celebrated_ && play_.redo()) moved();
}

void Sudoku::hint() {
    if (!made_ || revealed_ || celebrated_) return;
    // Only the entries that agree with the solution count as known: a wrong one would lead
    // the techniques astray.
    sudoku::Digits known = play_.grid().shown;
    // With a solution digit of 7, an entry of 3 becomes 0 here, and the techniques treat that cell
    // as empty. The board itself keeps the 3, as `known` is a copy.
    for (int i = 0; i < sudoku::kCells; ++i)
        if (known[i] != play_.grid().solution[i]) known[i] = 0;
    const std::optional<sudoku::Step> step = sudoku::nextStep(known);
    const std::string idioma = currentLanguage(engine());
    // When no technique applies, only the tray line changes; the hint is not counted.
    if (!step) {
        if (trayHint) trayHint->text = sudoku::kNoHint.in(idioma);
        return;
    }
    if (trayHint)
        trayHint->text = std::string(sudoku::kHint.in(idioma)) + ": " +
                         sudoku::techniqueText(step->technique).in(idioma);
    // Counted and selected before moved(), which paints and saves the new state.
    ++hints_;
    selected_ = step->cell;
    play_.reveal(step->cell);
    moved();
}

// The old chip is let go first, so at most one is chosen at a time. Tapping the chosen chip again
// ends with none.
void Sudoku::chooseChip(DragNumber& chip) {
    DragNumber* before = chosen_.get();
    if (before) before->setChosen(false);
    if (before == &chip) {
        chosen_ = nullptr;
    } else {
        chosen_ = &chip;
        chip.setChosen(true);
    }
    paint();
}

void Sudoku::cellTapped(engine::Object& cellObject) {
    const int at = positionOf(cellObject);
    if (at < 0) return;
    // The selection moves even when no chip is chosen, so that typed digits go to the tapped cell.
    if (selected_ != at) {
        selected_ = at;
        paint();
    }
    if (DragNumber* chip = chosen_.get()) dropped(at, chip->digit());
}

// Later sources win: the present selection stays unless the keyboard's focus is on a cell, and a
// pointer that has just moved onto a cell beats both. Remembering the pointer's place keeps a
// resting mouse from taking the selection back from the keyboard.
void Sudoku::followPointer() {
    int target = selected_;
    // The keyboard's highlight on a cell, or the pointer's cell while the mouse moves.
    if (!focus_) focus_ = engine().findObjectOfType<KeyboardFocus>();
    if (const KeyboardFocus* f = focus_.get()) {
        if (const engine::Object* o = f->focused(); o && o->tag() == "cell") {
            const int at = positionOf(*o);
            if (at >= 0) target = at;
        }
    }
    const engine::Vec2 pointer = engine().input().mousePosition();
    if (pointer != pointer_) {
        pointer_ = pointer;
        // The cell a tap there would reach: not one under the question or the banner.
        for (const engine::Object* o = engine().topmostTargetAt(pointer); o; o = o->parent()) {
            if (o->tag() == "cell") {
                if (const int at = positionOf(*o); at >= 0) target = at;
                break;
            }
        }
    }
    if (target != selected_) {
        selected_ = target;
        paint();
    }
}

void Sudoku::takeKeys() {
    for (const engine::PressedKey& pressed : engine().input().keysDown()) {
        const engine::Key key = pressed.key;
        // Ctrl combinations are dealt with first and never fall through, so Ctrl+N does not switch
        // the notes.
        if (pressed.ctrl) {
            if (key == engine::Key::z) pressed.shift ? redo() : undo();
            if (key == engine::Key::y) redo();
            continue;
        }
        if (key == engine::Key::n) {
            // A held key repeats, which would flip the notes on and off.
            if (!pressed.repeat) toggleNotes();
            continue;
        }
        if (selected_ < 0) continue;
        const std::optional<int> digit = engine::digitOf(key);
        if (digit && *digit >= 1) {
            // Shift writes the other way: a mark with notes off, a digit with notes on.
            if (notesOn_ != pressed.shift) {
                mark(selected_, *digit);
            } else {
                enter(selected_, *digit);
            }
        } else if (digit || key == engine::Key::backspace || key == engine::Key::del) {
            // Zero, backspace and delete all empty the cell, whatever the notes switch and Shift
            // say.
            enter(selected_, 0);
        }
    }
}

// The common end of enter, mark, undo, redo and hint. Those that change play_ by other ways must
// call it too, or the screen and the stored puzzle fall behind.
void Sudoku::moved() {
    paint();
    showTools();
    save();
    celebrate();
}

// play_ already holds a grid while the board is being built, so `made_` keeps the answer false
// until the puzzle is ready.
bool Sudoku::solved() const {
    return made_ && play_.solved();
}

}  // namespace pairs
