/*
 * Forwards taps to the sudoku controller, looked up anew on each tap; without a controller, or
 * without a nearest cell, the tap does nothing.
 */
#include "sudoku/cell_tap.h"

#include "platform/engine/engine.h"
#include "sudoku/sudoku.h"

namespace pairs {

void CellTap::onPointerClick(const engine::PointerEvent&) {
    if (Sudoku* game = engine().findObjectOfType<Sudoku>()) game->cellTapped(object());
}

void NearestCellTap::onPointerClick(const engine::PointerEvent& event) {
    if (Sudoku* game = engine().findObjectOfType<Sudoku>())
        if (engine::Object* cell = game->cellNearest(event.position)) game->cellTapped(*cell);
}

}  // namespace pairs
