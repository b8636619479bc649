#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/pointer.h"

namespace pairs {

class Sudoku;

// A number chip of the sudoku tray. Dragged over the board it lights the outline of the
// closest cell when that cell is in reach and not a clue; dropped there it writes its digit
// (its child 0's text) into the cell and shows "end" for a moment; dropped anywhere else it
// glides back to its place. Tapped, it is chosen for the next tapped cell.
class DragNumber : public engine::ComponentOf<DragNumber>,
                   public engine::DragHandler,
                   public engine::ClickHandler {
public:
    // --- set up by the scene
    // The farthest a chip may be from a cell for a drop to count, in canvas units.
    float maxDropDistance = 0;
    // The glide back, in hundreds of canvas units per second.
    int32_t resetSpeed = 0;
    // The chip's colour while it is neither chosen nor done.
    engine::Color restColor;

    bool returnToStart = false;
    float startTime = 0;
    float journeyLength = 0;
    engine::Vec2 lerpStart;
    engine::Ref<Sudoku> sudoku;
    engine::Vec2 startPosition;
    engine::Ref<engine::Animator> animator;

    // Finds the sudoku controller and the chip's animator, and keeps the chip's place.
    void start() override;
    // The glide back.
    void update() override;
    // Every frame while it moves something by itself; never otherwise.
    double wakeUpIn() const override;

    void onBeginDrag(const engine::PointerEvent& event) override;
    void onDrag(const engine::PointerEvent& event) override;
    void onEndDrag(const engine::PointerEvent& event) override;
    void onPointerClick(const engine::PointerEvent& event) override;

    // The closest board cell, every outline switched off on the way; none without cells.
    engine::Object* getClosestCell();
    // Holds the chip over the cell it was dropped on for 0.3 seconds with "end" set.
    engine::Routine reset(engine::Vec2 cellPosition);

    // The digit the chip writes, its child 0's text; 0 for an empty text (the eraser).
    int digit() const;
    // Shows the chip as chosen by a tap, or not.
    void setChosen(bool chosen);

private:
    engine::Vec2 position() const;
    void moveTo(engine::Vec2 canvasPoint);
    // The closest cell when it is in reach and not a clue.
    engine::Object* dropTarget();

    bool dragging_ = false;
    bool held_ = false;  // over the cell it was dropped on
};

}  // namespace pairs
