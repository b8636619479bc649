// The sliding puzzle's pointer handling: a press picks a piece next to the empty slot, a drag
// moves it toward that slot, a release snaps it to the nearest slot.
#include <cmath>

#include "game/going_back.h"
#include "game/scene_names.h"
#include "game/sounds.h"
#include "sliding/drag.h"
#include "sliding/sliding_puzzle.h"
#include "sliding/snap.h"

namespace pairs {

void SlidingPuzzle::update() {
    if (backKeyLeadsTo(engine(), scenes::puzzles)) return;
    if (!board_ || complete_) return;
    const std::optional<Pointer> p = readPointer();
    if (!p) return;
    if (p->pressed) press(p->position);
    if (p->held && canMove_) drag(p->position);
    if (p->released && canMove_) release();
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
    // A cancelled touch drops the piece as lifting the finger would.
    p.released =
        first.phase == engine::TouchPhase::ended || first.phase == engine::TouchPhase::canceled;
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
    if (canMove_) release();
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
    if (!step || !o) return;
    clickedPiece_ = lying;
    emptyBaseTileIndex_ = *step;

    if (slide) {
        if (auto* a = o->getComponent<engine::Animator>()) a->setEnabled(false);
        o->rect().scale = dragTileScale;
        o->setAsLastSibling();
        clickedMainTileStartPosition_ = o->rect().anchoredPosition;
        canMove_ = true;
        return;
    }
    const int target = slot + *step;
    board_->put(*lying, target);
    o->rect().anchoredPosition = slotPosition(target);
    if (done()) {
        playIfSoundOn(engine(), winSound);
        startRoutine(endGame());
    }
}

void SlidingPuzzle::drag(engine::Vec2 p) {
    engine::Object* o = clickedPiece_ ? piece(*clickedPiece_) : nullptr;
    if (!o) return;
    const sliding::DragRule rule{emptyBaseTileIndex_, size, cellWidth, grid_->spacing};
    if (const std::optional<engine::Vec2> offset = sliding::dragOffset(rule, startDragPosition_, p))
        o->rect().anchoredPosition = clickedMainTileStartPosition_ + *offset;
}

void SlidingPuzzle::release() {
    canMove_ = false;
    engine::Object* o = clickedPiece_ ? piece(*clickedPiece_) : nullptr;
    if (!o) return;
    if (auto* a = o->getComponent<engine::Animator>()) a->setEnabled(true);

    int slot =
        static_cast<int>(sliding::nearest(slotPositions(), o->rect().anchoredPosition).value_or(0));
    const int from = board_->slotOf(*clickedPiece_);
    if (board_->put(*clickedPiece_, slot)) {
        if (slot != from) playIfSoundOn(engine(), slideSound);
    } else {
        slot = board_->slotOf(*clickedPiece_);
    }
    o->rect().anchoredPosition = slotPosition(slot);
    o->rect().scale = {1, 1, 1};
    if (done()) startRoutine(endGame());
}

}  // namespace pairs
