#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

struct Padding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Places the element's active children in cells of one size, row by row from the top left,
// in child order. Runs in the layout pass of every frame.
class GridLayout : public ComponentOf<GridLayout> {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    Padding padding;
    // Fixed number of columns; 0 fits as many as the width allows.
    int columns = 0;
    // Where a grid smaller than the element sits: 0 left/top, 0.5 centre, 1 right/bottom.
    float alignX = 0;
    float alignY = 0;

    // How many columns the current size gives.
    int columnCount(int childCount) const;
    void layout();
};

// Stacks the element's active children from the top, each with its own height.
class ListLayout : public ComponentOf<ListLayout> {
public:
    float spacing = 0;
    Padding padding;
    // Horizontal place of each child: 0 left, 0.5 centre, 1 right.
    float alignX = 0.5f;
    // Give every child the element's width (less the padding).
    bool fitWidth = false;
    // Take the height of the stack, padding included: an element that is not stretched
    // vertically grows and shrinks with what it shows.
    bool fitHeight = false;

    void layout();
};

}  // namespace engine
