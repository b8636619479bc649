#pragma once

#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/engine/layout.h"

namespace pairs {

// Fills its element with x by y clones of a template, sized to fit the element, adding them one
// after another over `effectTime`.
class Grid : public engine::ComponentOf<Grid> {
public:
    engine::ObjectRef cell;
    int32_t x = 0;
    int32_t y = 0;
    float effectTime = 0;
    // Square cells: the width decides, the rows take the height they need.
    bool square = false;

    // Sizes the cells from the element's rectangle and starts the filling.
    void start() override;
    // Adds one clone, then waits effectTime / (x * y) of game time, until all are there.
    engine::Routine loadGrid();

private:
    engine::Ref<engine::GridLayout> grid_;
    engine::Ref<engine::RectTransform> rect_;
};

}  // namespace pairs
