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

}  // namespace pairs
