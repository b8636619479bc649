// What the board shows of the play: each cell's colours, digit and marks, the chips that are
// done or chosen, and the tools that can act.
#include <string>

#include "sudoku/drag_number.h"
#include "sudoku/sudoku.h"
#include "sudoku/units.h"

namespace pairs {
namespace {

// Blends each channel, alpha included, in a straight line: t 0 gives a and t 1 gives b. Nothing
// clamps t. With t 0.6 a channel goes from 1.0 towards 0.5 as far as 0.7.
engine::Color mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Each of the cell's nine mark labels shows its digit when it is noted.
void showMarks(engine::Object& holder, uint16_t marks) {
    // Child k stands for digit k + 1, so the order of the children matters. Bit d of marks stands
    // for digit d and bit 0 is not read: 34, bits 1 and 5, shows 1 and 5.
    for (size_t k = 0; k < holder.childCount() && k < 9; ++k) {
        engine::Text* label = holder.child(k)->getComponent<engine::Text>();
        const int d = static_cast<int>(k) + 1;
        if (label)
            label->text = marks & (1u << d) ? std::string(1, static_cast<char>('0' + d)) : "";
    }
}

}  // namespace

void Sudoku::paint() {
    const sudoku::Grid& g = play_.grid();
    const sudoku::CellSet clashes = made_ ? play_.clashes() : sudoku::CellSet{};
    // Once the solution is shown its colours say what matters; no highlight covers them.
    const int focus = made_ && !revealed_ ? selected_ : -1;
    // Stays 0 when the selected cell is empty, which switches off the same-digit colour below;
    // otherwise every empty cell would match it.
    const uint8_t focusDigit = focus >= 0 ? g.shown[focus] : 0;
    const sudoku::CellSet around = focus >= 0 ? sudoku::kUnits.peers[focus] : sudoku::CellSet{};
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        engine::Text* label = cells[i].label.get();
        engine::Image* image = imageOf(i);
        if (!label || !image) continue;
        const bool clue = g.clue[i];
        label->text = g.shown[i] ? std::to_string(g.shown[i]) : "";
        label->color = clashes.has(i) ? clashColor : clue ? clueLabelColor : labelColor;
        engine::Color back = clue ? clueColor : emptyColor;
        // 0 keeps the base colour, 1 means correct and any other value wrong.
        if (revealColour_[i]) back = revealColour_[i] == 1 ? correctColor : wrongColor;
        // The first match wins: the selected cell, then cells with its digit, then its row, column
        // and box. The last is blended in, so a clue still differs from an empty cell there.
        if (i == focus) {
            back = selectedColor;
        } else if (focusDigit && g.shown[i] == focusDigit) {
            back = sameDigitColor;
        } else if (around.has(i)) {
            back = mix(back, shadeColor, 0.6f);
        }
        image->color = back;
        image->picture = clue ? engine::Picture{} : cellBackground;
        const uint16_t noted = play_.marks()[i];
        // Runs with no marks too, so that digits shown earlier are blanked.
        if (engine::Object* marks = marksOf(i, noted != 0)) showMarks(*marks, noted);
    }
    if (!numbers) return;
    for (const auto& child : numbers->children()) {
        DragNumber* chip = child->getComponent<DragNumber>();
        engine::Image* plate = child->getComponent<engine::Image>();
        if (!chip || !plate) continue;
        const int d = chip->digit();
        const bool done = made_ && d > 0 && play_.count(d) >= 9;
        // The chosen chip keeps its colour even when its digit is done.
        plate->color = chip == chosen_.get() ? chosenChipColor
                       : done                ? doneChipColor
                                             : chip->restColor;
    }
}

void Sudoku::showTools() {
    const bool playing = made_ && !revealed_ && !celebrated_;
    if (undoButton) undoButton->interactable = playing && play_.canUndo();
    if (redoButton) redoButton->interactable = playing && play_.canRedo();
    if (hintButton) hintButton->interactable = playing;
    if (notesButton) notesButton->color = notesOn_ ? notesOnColor : notesOffColor;
    // Reads the flags set above, so it must come after them. Only alpha changes, which keeps each
    // image's tint.
    for (engine::Button* b : {undoButton.get(), redoButton.get(), hintButton.get()}) {
        if (b)
            if (auto* image = b->object().getComponent<engine::Image>())
                image->color.a = b->interactable ? 1.0f : 0.45f;
    }
}

}  // namespace pairs
