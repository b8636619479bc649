/*
 * Computes positions for the active children of an element, either in a grid of equal cells or in
 * a vertical stack. Both layouts gather the children with laidOutChildren(), work in distances
 * measured right and down from the parent's top-left corner, and leave it to place() to turn these
 * into anchors and offsets.
 */
#include "platform/engine/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/engine/rect_transform.h"

namespace engine {
namespace {

std::vector<RectTransform*> laidOutChildren(const Object& parent) {
    std::vector<RectTransform*> out;
    for (auto& child : parent.children())
        if (child->activeSelf() && !child->rect().ignoreLayout) out.push_back(&child->rect());
    return out;
}

// Puts a child's top-left corner at (left, top) below the parent's top-left corner.
void place(RectTransform& child, float left, float top, Vec2 size) {
    // With both anchors on the parent's top-left corner, sizeDelta is the size itself and the
    // position is an offset from that corner.
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // The y axis grows upward, hence the minus: size 100 by 40, pivot (0.5, 0.5), left 10 and top
    // 20 give (60, -40).
    child.anchoredPosition = {left + size.x * child.pivot.x, -(top + size.y * (1 - child.pivot.y))};
}

}  // namespace

int GridLayout::columnCount(int childCount) const {
    if (columns > 0) return columns;
    float width = rectTransform().rect().width;
    // n columns need n * step - spacing.x, so one spacing is added to the width below: 320 wide,
    // with cells of 100 and spacing 10, gives 330 / 110, so 3 columns.
    float step = cellSize.x + spacing.x;
    if (step <= 0) return std::max(1, childCount);
    // The small allowance keeps a row that fits exactly from losing its last column.
    int fit = static_cast<int>(
        std::floor((width - padding.left - padding.right + spacing.x + 0.001f) / step));
    return std::max(1, fit);
}

void GridLayout::layout() {
    auto children = laidOutChildren(object());
    if (children.empty()) return;
    int count = static_cast<int>(children.size());
    int cols = columnCount(count);
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows.
    int rows = (count + cols - 1) / cols;
    // A single row that is not full is aligned by the cells it really has.
    int used = std::min(cols, count);
    Rect area = rectTransform().rect();
    float needX = used * cellSize.x + (used - 1) * spacing.x + padding.left + padding.right;
    float needY = rows * cellSize.y + (rows - 1) * spacing.y + padding.top + padding.bottom;
    float startX = padding.left + (area.width - needX) * alignX;
    float startY = padding.top + (area.height - needY) * alignY;
    for (int i = 0; i < count; ++i) {
        int col = i % cols, row = i / cols;
        place(*children[i], startX + col * (cellSize.x + spacing.x),
              startY + row * (cellSize.y + spacing.y), cellSize);
    }
}

void ListLayout::layout() {
    Rect area = rectTransform().rect();
    float top = static_cast<float>(padding.top);
    float inner = area.width - padding.left - padding.right;
    const auto children = laidOutChildren(object());
    for (RectTransform* child : children) {
        Vec2 size = child->rect().size();
        if (fitWidth) size.x = inner;
        float left = padding.left + (inner - size.x) * alignX;
        place(*child, left, top, size);
        top += size.y + spacing;
    }
    RectTransform& self = rectTransform();
    // A stretched element's sizeDelta is not its height, so it is left alone. The loop added a
    // spacing after the last child, which comes off again: two children of 40, spacing 10 and
    // padding 5 give 105 - 10 + 5 = 100.
    if (fitHeight && self.anchorMin.y == self.anchorMax.y)
        self.sizeDelta.y = top - (children.empty() ? 0 : spacing) + padding.bottom;
}

}  // namespace engine
