#pragma once

#include "platform/engine/component.h"
#include "platform/engine/pointer.h"

namespace pairs {

// On a sudoku board cell: a tap hands the cell to the scene's controller, which writes the
// chosen chip's digit into it.
class CellTap : public engine::ComponentOf<CellTap>, public engine::ClickHandler {
public:
    void onPointerClick(const engine::PointerEvent& event) override;
};

// Behind the board: a tap that misses every cell (between two, or just past the edge) hands the
// nearest cell to the controller, as if it had landed on it.
class NearestCellTap : public engine::ComponentOf<NearestCellTap>, public engine::ClickHandler {
public:
    void onPointerClick(const engine::PointerEvent& event) override;
};

}  // namespace pairs
