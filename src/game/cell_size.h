#pragma once

#include <algorithm>

#include "platform/engine/layout.h"
#include "platform/engine/math.h"

// The rule every board shares for fitting its cells to its element.
namespace pairs {

// The side of `columns` square cells across `width`, less the spacing between them and the
// left and right padding.
inline float cellSide(float width, int columns, float spacing, float padLeft, float padRight) {
    const float n = static_cast<float>(columns);
    return width / n - spacing * (n - 1) / n - (padLeft + padRight) / n;
}

// The top padding that centres `rows` rows of cells of `side` (with their vertical spacing) in
// `height`, truncated toward zero.
inline int centredTopPadding(float height, float side, float spacing, int rows) {
    return static_cast<int>(height * 0.5f - (side + spacing) * static_cast<float>(rows) * 0.5f);
}

// Square cells of a grid layout fitted across `area`: the side from its width and, when
// `centre` holds, the top padding that centres the rows in its height. Returns the side.
inline float fitSquareCells(engine::GridLayout& grid, engine::Rect area, int columns, int rows,
                            bool centre) {
    const float side =
        cellSide(area.width, columns, grid.spacing.x, static_cast<float>(grid.padding.left),
                 static_cast<float>(grid.padding.right));
    grid.cellSize = {side, side};
    // Rows follow from the column count; a float fit could lose the last column.
    grid.columns = columns;
    if (centre) grid.padding.top = centredTopPadding(area.height, side, grid.spacing.y, rows);
    return side;
}

// Square cells of a grid layout of `columns` x `rows` that fit inside `area` both ways (a board
// dealt in one shape keeps it when its element changes proportions), the grid centred in it.
// Returns the side.
inline float fitSquareCellsInside(engine::GridLayout& grid, engine::Rect area, int columns,
                                  int rows) {
    const float across =
        cellSide(area.width, columns, grid.spacing.x, static_cast<float>(grid.padding.left),
                 static_cast<float>(grid.padding.right));
    const float down = cellSide(area.height, rows, grid.spacing.y, 0, 0);
    const float side = std::max(0.0f, std::min(across, down));
    grid.cellSize = {side, side};
    grid.columns = columns;
    grid.alignX = 0.5f;
    grid.padding.top = centredTopPadding(area.height, side, grid.spacing.y, rows);
    return side;
}

}  // namespace pairs
