// The sliding puzzle's input: a press on a piece in the empty slot's row or column slides the
// pieces up to it into the gap, or picks up a piece next to it, which a drag moves toward the
// gap and a release snaps to the nearest slot (a release where it was pressed drops it into
// the gap, as a tap would); the arrows move the piece beside the gap.
#include <cmath>

#include "game/going_back.h"
#include "game/scene_names.h"
#include "sliding/drag.h"
#include "sliding/sliding_puzzle.h"
#include "sliding/snap.h"

namespace pairs {

void SlidingPuzzle::update() {
    if (backKeyLeadsTo(engine(), scenes::puzzles)) return;
    if (!board_ || complete_ || revealing_) return;
    takeArrows();
    const std::optional<Pointer> p = readPointer();
    if (!p) return;
    if (p->pressed) press(p->position);
    if (p->held && canMove_) drag(p->position);
    if (p->released && canMove_)
        release(p->cancelled ? std::nullopt : std::optional<engine::Vec2>(p->position));
}

void SlidingPuzzle::takeArrows() {
    for (const engine::PressedKey& pressed : engine().input().keysDown()) {
        std::optional<sliding::Arrow> arrow;
        if (pressed.key == engine::Key::up) arrow = sliding::Arrow::up;
        if (pressed.key == engine::Key::down) arrow = sliding::Arrow::down;
        if (pressed.key == engine::Key::left) arrow = sliding::Arrow::left;
        if (pressed.key == engine::Key::right) arrow = sliding::Arrow::right;
        if (!arrow || canMove_ || complete_) continue;
        if (const std::optional<int> slot = board_->arrowSlot(*arrow)) slideLine(*slot);
    }
}

void SlidingPuzzle::slideLine(int slot) {
    moved(board_->slide(slot));
}

std::optional<SlidingPuzzle::Pointer> SlidingPuzzle::readPointer() {
    const engine::Input& in = engine().input();
    const bool touching = in.touchCount() > 0;
    if (touching && in.touch(0).phase == engine::TouchPhase::began) mouseInput = false;
    if (!touching && in.mouseButtonDown()) mouseInput = true;

    Pointer p;
    if (mouseInput) {
        p.position = toBoard(in.mousePosition());
        p.pressed = in.mouseButtonDown();
        p.held = in.mouseButton();
        p.released = in.mouseButtonUp();
        return p;
    }
    if (!touching) return std::nullopt;
    const engine::Touch& first = in.touch(0);
    p.position = toBoard(first.position);
    p.pressed = first.phase == engine::TouchPhase::began;
    p.held = first.phase == engine::TouchPhase::moved;
    // A cancelled touch drops the piece as lifting the finger would, but is never a tap.
    p.cancelled = first.phase == engine::TouchPhase::canceled;
    p.released = first.phase == engine::TouchPhase::ended || p.cancelled;
    return p;
}

// Into the pieces' own units, measured as their anchored positions are: from the top-left
// corner of the panel, whatever scale the screen gives the board.
engine::Vec2 SlidingPuzzle::toBoard(engine::Vec2 canvasPoint) const {
    const engine::RectTransform& panel = tilesPanel->rect();
    const engine::Affine toCanvas = panel.localToCanvas();
    if (std::abs(toCanvas.determinant()) < 1e-12f) return {};
    const engine::Vec2 local = toCanvas.inverse().apply(canvasPoint);
    const engine::Rect r = panel.rect();
    return local - engine::Vec2{r.x, r.y + r.height};
}

engine::Object* SlidingPuzzle::piece(int index) const {
    return tiles[static_cast<size_t>(index)].mainTile.get();
}

void SlidingPuzzle::press(engine::Vec2 p) {
    // A lifted piece whose release never came is dropped first.
    if (canMove_) release(std::nullopt);
    if (complete_) return;
    clickedPiece_.reset();
    startDragPosition_ = p;

    const std::optional<size_t> closest =
        sliding::nearestWithin(slotPositions(), p, cellWidth / 1.2f);
    if (!closest) return;
    const int slot = static_cast<int>(*closest);
    const std::optional<int> lying = board_->pieceAt(slot);
    const std::optional<int> step = lying ? board_->emptyNeighbourStep(slot) : std::nullopt;
    engine::Object* o = lying ? piece(*lying) : nullptr;
    if (!o) return;
    if (!step || !slide) {
        slideLine(slot);
        return;
    }
    clickedPiece_ = lying;
    emptyBaseTileIndex_ = *step;

    if (auto* a = o->getComponent<engine::Animator>()) a->setEnabled(false);
    o->rect().scale = dragTileScale;
    o->setAsLastSibling();
    clickedMainTileStartPosition_ = o->rect().anchoredPosition;
    canMove_ = true;
}

void SlidingPuzzle::drag(engine::Vec2 p) {
    engine::Object* o = clickedPiece_ ? piece(*clickedPiece_) : nullptr;
    if (!o) return;
    const sliding::DragRule rule{emptyBaseTileIndex_, size, cellWidth, grid_->spacing};
    if (const std::optional<engine::Vec2> offset = sliding::dragOffset(rule, startDragPosition_, p))
        o->rect().anchoredPosition = clickedMainTileStartPosition_ + *offset;
}

// `at`: where the pointer let go, none when the release never came.
void SlidingPuzzle::release(std::optional<engine::Vec2> at) {
    canMove_ = false;
    engine::Object* o = clickedPiece_ ? piece(*clickedPiece_) : nullptr;
    if (!o) return;
    if (auto* a = o->getComponent<engine::Animator>()) a->setEnabled(true);
    o->rect().scale = {1, 1, 1};

    const int from = board_->slotOf(*clickedPiece_);
    // Let go where it was pressed: a tap, which slides the piece into the gap.
    const bool tap = at && engine::distance(*at, startDragPosition_) < cellWidth * 0.2f;
    int slot = tap ? from + emptyBaseTileIndex_
                   : static_cast<int>(
                         sliding::nearest(slotPositions(), o->rect().anchoredPosition).value_or(0));
    if (!board_->put(*clickedPiece_, slot)) slot = from;
    o->rect().anchoredPosition = slotPosition(slot);
    moved(slot != from ? 1 : 0);
}

}  // namespace pairs
