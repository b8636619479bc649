/*
 * Chooses among boxes by plain geometry, answers with indices into the caller's list and keeps no
 * state. nearestInDirection() scores the boxes that lie ahead and takes the lowest score,
 * nearestTo() compares distances between centres, and in both the lower index wins a tie.
 * readingOrder() sorts by top edge, then cuts that list into rows and sorts each row by its left
 * edge.
 */
#include "game/focus_moves.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pairs {
namespace {

using engine::Rect;
using engine::Vec2;

// How far apart two spans are on one axis; 0 when they overlap.
float gap(float lo1, float hi1, float lo2, float hi2) {
    // At most one difference is positive: spans 0 to 10 and 15 to 20 give max(0, 5, -20) = 5.
    return std::max({0.0f, lo2 - hi1, lo1 - hi2});
}

}  // namespace

std::optional<size_t> nearestInDirection(const std::vector<Rect>& boxes, const Rect& from,
                                         Vec2 direction) {
    const bool horizontal = direction.x != 0;
    const Vec2 c = from.center();
    std::optional<size_t> best;
    float bestScore = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Rect& b = boxes[i];
        const Vec2 d = b.center() - c;
        // The direction's sign makes a distance ahead positive, whether the step is to the right
        // or left, up or down.
        const float along = horizontal ? d.x * direction.x : d.y * direction.y;
        // Only what lies beyond the middle of the box we leave, not beside it.
        if (along < 1) continue;
        const float aside = horizontal ? gap(from.y, from.y + from.height, b.y, b.y + b.height)
                                       : gap(from.x, from.x + from.width, b.x, b.x + b.width);
        // A box 300 ahead and 50 off centre that still overlaps scores 300 + 100 = 400. One 100
        // ahead without overlap scores over a million, so at canvas distances it wins only when
        // nothing in line lies ahead.
        const float offCentre = std::fabs(horizontal ? d.y : d.x);
        // In line first; then the nearest, with a step aside costing more than one ahead.
        const float score = (aside > 0 ? 1e6f : 0.0f) + along + 2 * offCentre;
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

std::vector<size_t> readingOrder(const std::vector<Rect>& boxes) {
    std::vector<size_t> byTop(boxes.size());
    std::iota(byTop.begin(), byTop.end(), size_t{0});
    auto top = [&](size_t i) { return boxes[i].y + boxes[i].height; };
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](size_t a, size_t b) { return top(a) > top(b); });
    std::vector<size_t> order;
    size_t rowStart = 0;
    while (rowStart < byTop.size()) {
        const Rect& first = boxes[byTop[rowStart]];
        // A row holds at least its first box, so the outer loop always moves on. The others are
        // measured against that first box, not their neighbour, so a staircase of boxes does not
        // melt into one row: with a first box whose bottom is at 100, a centre at 110 joins and
        // one at 90 starts the next row.
        size_t rowEnd = rowStart + 1;
        while (rowEnd < byTop.size() && boxes[byTop[rowEnd]].center().y >= first.y) ++rowEnd;
        std::stable_sort(byTop.begin() + rowStart, byTop.begin() + rowEnd,
                         [&](size_t a, size_t b) { return boxes[a].x < boxes[b].x; });
        order.insert(order.end(), byTop.begin() + rowStart, byTop.begin() + rowEnd);
        rowStart = rowEnd;
    }
    return order;
}

std::optional<size_t> nearestTo(const std::vector<Rect>& boxes, Vec2 point) {
    std::optional<size_t> best;
    float bestDistance = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const float d = engine::distance(boxes[i].center(), point);
        if (!best || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace pairs
