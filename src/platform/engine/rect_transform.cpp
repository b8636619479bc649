/*
 * Turns anchors, pivot, offsets, rotation and scale into rectangles and affine maps, worked out
 * anew on each call, so a changed field shows in the next query. Sizes come down the tree: rect()
 * asks the parent's rect() until a root falls back on the canvas size. Maps go up it: placed()
 * gives one step into the parent, and localToCanvas() multiplies those steps for the canvas-space
 * queries.
 */
#include "platform/engine/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// The orthographic view of a rotation (z, then x, then y) and scale: the upper 2x2 of the
// 3D matrix. A turn about x squashes vertically, a turn about y horizontally.
Affine linearPart(Vec3 rotation, Vec3 scale) {
    float cx = std::cos(rotation.x * kDegrees), sx = std::sin(rotation.x * kDegrees);
    float cy = std::cos(rotation.y * kDegrees), sy = std::sin(rotation.y * kDegrees);
    float cz = std::cos(rotation.z * kDegrees), sz = std::sin(rotation.z * kDegrees);
    // R = Ry * Rx * Rz, rows 0 and 1, columns 0 and 1.
    float r00 = cy * cz + sy * sx * sz;
    float r01 = -cy * sz + sy * sx * cz;
    float r10 = cx * sz;
    float r11 = cx * cz;
    Affine m;
    // Scale multiplies whole columns, so it acts along the element's own axes before the turn.
    // With no other turn, 60 degrees about x gives cx = 0.5 and halves the height.
    m.a = r00 * scale.x;
    m.b = r10 * scale.x;
    m.c = r01 * scale.y;
    m.d = r11 * scale.y;
    return m;
}

}  // namespace

Rect RectTransform::parentRect() const {
    Object* parent = object().parent();
    if (parent) return parent->rect().rect();
    Vec2 canvas = object().engine().canvasSize();
    return {0, 0, canvas.x, canvas.y};
}

Rect RectTransform::rect() const {
    Rect p = parentRect();
    // Equal anchors leave sizeDelta alone as the size. Anchors 0 and 1 in a parent 400 wide with
    // sizeDelta.x = -20 give 380.
    float w = (anchorMax.x - anchorMin.x) * p.width + sizeDelta.x;
    float h = (anchorMax.y - anchorMin.y) * p.height + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Affine RectTransform::localToParent() const {
    return placed(scale);
}

Affine RectTransform::localToParentUnscaled() const {
    return placed({1, 1, 1});
}

Affine RectTransform::placed(Vec3 withScale) const {
    Rect p = parentRect();
    Vec2 lo{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vec2 hi{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    Vec2 at = lo + (hi - lo) * pivot + anchoredPosition;
    Affine m = linearPart(rotation, withScale);
    m.tx = at.x;
    m.ty = at.y;
    return m;
}

Affine RectTransform::localToCanvas() const {
    Affine m = localToParent();
    // Each parent's map goes on the left, so the child's step applies first.
    for (Object* p = object().parent(); p; p = p->parent()) m = p->rect().localToParent() * m;
    return m;
}

Vec2 RectTransform::position() const {
    return localToCanvas().apply({0, 0});
}

void RectTransform::setPosition(Vec2 canvasPoint) {
    Object* parent = object().parent();
    Vec2 inParent = canvasPoint;
    if (parent) {
        Affine toCanvas = parent->rect().localToCanvas();
        // A parent squashed to zero area has no inverse; the element then stays where it was.
        if (toCanvas.determinant() == 0) return;
        inParent = toCanvas.inverse().apply(canvasPoint);
    }
    Affine local = localToParent();
    // Both points are in the parent's space, so their difference can be added whatever the anchors
    // are.
    anchoredPosition = anchoredPosition + (inParent - Vec2{local.tx, local.ty});
}

Rect RectTransform::canvasBounds() const {
    Affine m = localToCanvas();
    Rect r = rect();
    Vec2 corners[4] = {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()),
                       m.apply({r.x, r.y + r.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::containsCanvasPoint(Vec2 p) const {
    Affine m = localToCanvas();
    // An element scaled to nothing contains no point, and its map could not be inverted below.
    if (std::fabs(m.determinant()) < 1e-9f) return false;
    return rect().contains(m.inverse().apply(p));
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Margins of 10 left and 30 right give a width 40 less than the parent's and a centre moved by
    // -10, which leaves exactly those gaps.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

}  // namespace engine
