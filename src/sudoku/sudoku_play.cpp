// Beyond the drag: chips and cells chosen by taps, the keys under the pointer, and the
// celebration of a board filled in right.
#include <charconv>
#include <optional>

#include "game/pref_keys.h"
#include "game/services.h"
#include "sudoku/drag_number.h"
#include "sudoku/sudoku.h"
#include "sudoku/sudoku_texts.h"

namespace pairs {

int Sudoku::positionOf(const engine::Object& cellObject) const {
    const std::string& name = cellObject.name();
    int at = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), at);
    if (error != std::errc{} || end != name.data() + name.size() || at < 0 ||
        at >= static_cast<int>(cells.size()))
        return -1;
    return at;
}

bool Sudoku::isClue(int position) const {
    return position >= 0 && position < sudoku::kCells && board_.clue[position];
}

void Sudoku::enter(int position, int digit) {
    if (position < 0 || position >= sudoku::kCells || board_.clue[position]) return;
    board_.shown[position] = static_cast<uint8_t>(digit);
    showDigit(position);
    celebrate();
}

void Sudoku::showDigit(int position) {
    if (position >= static_cast<int>(cells.size())) return;
    const uint8_t d = board_.shown[position];
    if (engine::Text* label = cells[position].label.get()) label->text = d ? std::to_string(d) : "";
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
    if (DragNumber* chip = chosen_.get()) enter(positionOf(cellObject), chip->digit());
}

void Sudoku::takeKeys() {
    const engine::Input& in = engine().input();
    if (in.keysDown().empty()) return;
    const engine::Vec2 pointer = in.mousePosition();
    int under = -1;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const engine::Object* c = cellObject(i);
        if (c && c->activeInHierarchy() && c->rect().containsCanvasPoint(pointer)) under = i;
    }
    if (under < 0) return;
    for (const engine::PressedKey& pressed : in.keysDown()) {
        const std::optional<int> digit = engine::digitOf(pressed.key);
        if (digit && *digit >= 1) {
            enter(under, *digit);
        } else if (pressed.key == engine::Key::backspace || pressed.key == engine::Key::del) {
            enter(under, 0);
        }
    }
}

bool Sudoku::solved() const {
    if (!made_) return false;
    for (int i = 0; i < sudoku::kCells; ++i) {
        if (!board_.clue[i] && board_.shown[i] != board_.solution[i]) return false;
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
