#include "sudoku/cell_tap.h"

#include "platform/engine/engine.h"
#include "sudoku/sudoku.h"

namespace pairs {

void CellTap::onPointerClick(const engine::PointerEvent&) {
    if (Sudoku* game = engine().findObjectOfType<Sudoku>()) game->cellTapped(object());
}

}  // namespace pairs
