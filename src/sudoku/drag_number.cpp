/*
 * Takes a tray chip through rest, drag and the way back. A drop in reach of a cell that is not a
 * clue passes the digit to the controller and holds the chip there through the reset routine; any
 * other drop starts a glide that update carries out. The flags dragging_, held_ and returnToStart
 * tell update when the chip is at its tray place, so that its position may be stored in
 * startPosition.
 */
#include "sudoku/drag_number.h"

#include <algorithm>
#include <limits>

#include "game/labels.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui.h"
#include "sudoku/sudoku.h"

namespace pairs {
namespace {

void setOutline(engine::Object& o, bool on) {
    if (auto* outline = o.getComponent<engine::Outline>()) outline->setEnabled(on);
}

}  // namespace

engine::Vec2 DragNumber::position() const {
    return rectTransform().position();
}

void DragNumber::moveTo(engine::Vec2 canvasPoint) {
    rectTransform().setPosition(canvasPoint);
}

void DragNumber::start() {
    sudoku = engine().findObjectOfType<Sudoku>();
    animator = object().getComponent<engine::Animator>();
    startPosition = position();
}

void DragNumber::update() {
    if (!returnToStart) {
        // At rest the chip sits at its place in the tray, which moves with the window's size.
        if (!dragging_ && !held_) startPosition = position();
        return;
    }
    // The share of the way covered follows from time: with resetSpeed 10 and a journey of 500
    // units the chip makes 1000 units a second, so t is 0.5 after 0.25 seconds.
    const float elapsed = engine().time().time() - startTime;
    // A glide of no length is over at once.
    const float t =
        journeyLength > 0
            ? std::clamp(elapsed * static_cast<float>(resetSpeed) * 100 / journeyLength, 0.0f, 1.0f)
            : 1.0f;
    if (t >= 1) {
        moveTo(startPosition);
        returnToStart = false;
        return;
    }
    moveTo(engine::lerp(lerpStart, startPosition, t));
}

// Catching a gliding chip stops the glide; startPosition still holds the tray place, since update
// does not store it during a glide.
void DragNumber::onBeginDrag(const engine::PointerEvent&) {
    returnToStart = false;
    dragging_ = true;
}

// The search through getClosestCell also switches off the cells' outlines, so onDrag lights only
// the current target and onEndDrag leaves none lit. A distance equal to maxDropDistance still
// counts.
engine::Object* DragNumber::dropTarget() {
    engine::Object* closest = getClosestCell();
    Sudoku* game = sudoku.get();
    if (!closest || !game) return nullptr;
    const int at = game->positionOf(*closest);
    const float d = engine::distance(position(), closest->rect().position());
    return at >= 0 && d <= maxDropDistance && !game->isClue(at) ? closest : nullptr;
}

void DragNumber::onDrag(const engine::PointerEvent& event) {
    moveTo(event.position);
    if (engine::Object* target = dropTarget()) setOutline(*target, true);
}

void DragNumber::onEndDrag(const engine::PointerEvent&) {
    dragging_ = false;
    if (engine::Object* target = dropTarget()) {
        if (Sudoku* game = sudoku.get()) game->dropped(game->positionOf(*target), digit());
        startRoutine(reset(target->rect().position()));
        return;
    }
    startTime = engine().time().time();
    lerpStart = position();
    journeyLength = engine::distance(lerpStart, startPosition);
    returnToStart = true;
}

void DragNumber::onPointerClick(const engine::PointerEvent&) {
    // The release that ends a drag over the chip itself is no tap.
    if (dragging_) return;
    if (Sudoku* game = sudoku.get()) game->chooseChip(*this);
}

engine::Object* DragNumber::getClosestCell() {
    engine::Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const engine::Vec2 here = position();
    for (engine::Object* c : engine().findAllWithTag("cell")) {
        setOutline(*c, false);
        const float d = engine::distance(here, c->rect().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

// While held_ is set, update does not take the cell's position for the tray place, so
// startPosition is still right when the wait ends.
engine::Routine DragNumber::reset(engine::Vec2 cellPosition) {
    held_ = true;
    moveTo(cellPosition);
    if (animator) animator->setBool("end", true);
    co_await engine::wait(0.3);
    moveTo(startPosition);
    if (animator) animator->setBool("end", false);
    held_ = false;
}

// Anything but a single character from 1 to 9 gives 0: "7" gives 7, "10" gives 0.
int DragNumber::digit() const {
    const engine::Text* label = firstChildLabel(&object());
    if (!label || label->text.size() != 1 || label->text[0] < '1' || label->text[0] > '9') return 0;
    return label->text[0] - '0';
}

void DragNumber::setChosen(bool chosen) {
    setOutline(object(), chosen);
}

double DragNumber::wakeUpIn() const {
    return returnToStart ? 0 : engine::kNever;
}

}  // namespace pairs
