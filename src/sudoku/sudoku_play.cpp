// Beyond the drag: chips and cells chosen by taps, the keys under the pointer, and the
// celebration of a board filled in right.
#include <charconv>

#include "game/pref_keys.h"
#include "game/services.h"

#include "sudoku/drag_number.h"
#include "sudoku/sudoku.h"

#include <optional>
#include "sudoku/sudoku_texts.h"

namespace pairs {

pairs::cell* Sudoku::recordOf(const engine::Object& cellObject) {
    const std::string& name = cellObject.name();
    int at = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), at);
    if (error != std::errc{} || end != name.data() + name.size() || at < 0 ||
        at >= static_cast<int>(cells.size()))
        return nullptr;
    return &cells[at];
}

void Sudoku::enter(pairs::cell& record, const std::string& text) {
    if (record.clue) return;
    if (engine::Text* label = record.label.get()) label->text = text;
}

void Sudoku::chooseChip(DragNumber& chip) {
    DragNumber* before = chosen_.get();
    if (before) before->setChosen(false);
    if (before == &chip) {
        chosen_ = nullptr;
        return;
    }
    chosen_ = &chip;
    chip.setChosen(true);
}

void Sudoku::cellTapped(engine::Object& cellObject) {
    DragNumber* chip = chosen_.get();
    pairs::cell* record = recordOf(cellObject);
    if (chip && record) enter(*record, chip->digitText());
}

void Sudoku::takeKeys() {
    const engine::Input& in = engine().input();
    if (in.keysDown().empty()) return;
    const engine::Vec2 pointer = in.mousePosition();
    pairs::cell* under = nullptr;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const engine::Object* c = cellObject(i);
        if (c && c->activeInHierarchy() && c->rect().containsCanvasPoint(pointer))
            under = &cells[i];
    }
    if (!under) return;
    for (const engine::PressedKey& pressed : in.keysDown()) {
        const std::optional<int> digit = engine::digitOf(pressed.key);
        if (digit && *digit >= 1) {
            enter(*under, std::to_string(*digit));
        } else if (pressed.key == engine::Key::backspace || pressed.key == engine::Key::del) {
            enter(*under, "");
        }
    }
}

bool Sudoku::solved() const {
    if (!made_) return false;
    for (const pairs::cell& c : cells) {
        const engine::Text* label = c.label.get();
        if (!c.clue && (!label || label->text != std::to_string(c.solution))) return false;
    }
    return true;
}

void Sudoku::celebrate() {
    if (celebrated_ || revealed_ || !solved()) return;
    celebrated_ = true;
    const std::string time =
        sudoku::elapsedText(static_cast<float>(engine().time().timeExact() - madeAt_));
    engine().log().info("Sudoku solved in " + time);
    if (solvedTimeText)
        solvedTimeText->text =
            std::string(sudoku::kSolvedIn.in(currentLanguage(engine()))) + " " + time;
    if (solvedAnimator) solvedAnimator->setBool("solved", true);
    if (prefs(engine()).getString(keys::sonido) == "on") engine().playOneShot(solvedSound);
}

}  // namespace pairs
