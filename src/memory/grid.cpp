#include "memory/grid.h"

namespace pairs {

void Grid::start() {
    grid_ = object().getComponent<engine::GridLayout>();
    rect_ = &rectTransform();
    if (!grid_ || x <= 0 || y <= 0) {
        engine().log().error("Grid needs a grid layout and a positive size");
        return;
    }
    const engine::Rect r = rect_->rect();
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const engine::Padding& pad = grid_->padding;
    const float width = r.width / fx - grid_->spacing.x * (fx - 1) / fx -
                        static_cast<float>(pad.left + pad.right) / fx;
    const float height = square ? width
                                : r.height / fy - grid_->spacing.y * (fy - 1) / fy -
                                      static_cast<float>(pad.bottom + pad.top) / fy;
    grid_->cellSize = {width, height};
    startRoutine(loadGrid());
}

engine::Routine Grid::loadGrid() {
    const int32_t count = x * y;
    const float step = effectTime / static_cast<float>(count);
    for (int32_t i = 0; i < count; ++i) {
        if (!cell) co_return;
        engine().instantiate(*cell, &object());
        co_await engine::wait(step);
    }
}

}  // namespace pairs
