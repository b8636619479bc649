/*
 * Fills a grid element with clones of a template. start fits the cell size to the element's
 * rectangle and only then launches loadGrid, which adds the clones one by one. loadGrid divides by
 * x * y and relies on start having refused sizes of zero or less.
 */
#include "memory/grid.h"

#include "game/cell_size.h"

namespace pairs {

void Grid::start() {
    grid_ = object().getComponent<engine::GridLayout>();
    rect_ = &rectTransform();
    if (!grid_ || x <= 0 || y <= 0) {
        engine().log().error("Grid needs a grid layout and a positive size");
        return;
    }
    const engine::Rect r = rect_->rect();
    const engine::Padding& pad = grid_->padding;
    const float width = cellSide(r.width, x, grid_->spacing.x, static_cast<float>(pad.left),
                                 static_cast<float>(pad.right));
    const float height =
        square ? width
               : cellSide(r.height, y, grid_->spacing.y, static_cast<float>(pad.bottom),
                          static_cast<float>(pad.top));
    grid_->cellSize = {width, height};
    startRoutine(loadGrid());
}

engine::Routine Grid::loadGrid() {
    const int32_t count = x * y;
    const float step = effectTime / static_cast<float>(count);
    for (int32_t i = 0; i < count; ++i) {
        // Tested on each pass, because the template may be destroyed while the routine waits.
        if (!cell) co_return;
        engine().instantiate(*cell, &object());
        co_await engine::wait(step);
    }
}

}  // namespace pairs
