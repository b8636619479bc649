#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// Placement of a UI element inside its parent's rectangle, in canvas units (y up).
// The element's corners follow its anchors (fractions of the parent's rectangle); its pivot
// sits at `anchoredPosition` from the anchor point; `sizeDelta` adds to the anchored size.
class RectTransform : public ComponentOf<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec3 rotation{};  // degrees about x, y and z, applied z, then x, then y
    Vec3 scale{1, 1, 1};
    // Layouts leave this element where it is.
    bool ignoreLayout = false;

    // The element's rectangle in its own space (the pivot is the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // The element's pivot in canvas space.
    Vec2 position() const;
    // The centre of the element's rectangle in canvas space (where a tap on it lands).
    Vec2 canvasCentre() const { return localToCanvas().apply(rect().center()); }
    // Moves the pivot to a canvas-space point by changing anchoredPosition.
    void setPosition(Vec2 canvasPoint);
    // Local space -> canvas space.
    Affine localToCanvas() const;
    // Local space -> parent space.
    Affine localToParent() const;
    // The same without `scale`: where the element lies once a scale animation ends at 1.
    Affine localToParentUnscaled() const;
    // The element's corners in canvas space, as an axis-aligned box around them.
    Rect canvasBounds() const;
    bool containsCanvasPoint(Vec2 p) const;

    // Convenience for builders: stretch to the parent's rectangle with margins.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void setAnchor(Vec2 both) { anchorMin = anchorMax = both; }
    // A root's convenience: the canvas's full height, `width` wide in its middle.
    void centreColumn(float width) {
        setAnchors({0.5f, 0}, {0.5f, 1});
        pivot = {0.5f, 0.5f};
        anchoredPosition = {};
        sizeDelta = {width, 0};
    }

private:
    Rect parentRect() const;
    Affine placed(Vec3 withScale) const;
};

}  // namespace engine
