#pragma once

#include "platform/engine/math.h"

namespace engine {

// What a pointer event tells its receiver; positions in canvas units.
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // movement since the previous pointer event
};

// Components implement these to receive pointer events. An event goes to the topmost
// raycast target under the pointer, then up its parents to the first object with a
// component that implements the matching interface (whether or not it acts on it).
class ClickHandler {
public:
    virtual ~ClickHandler() = default;
    // Down and up on the same element, without a drag in between.
    virtual void onPointerClick(const PointerEvent& event) = 0;
};

class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void onPointerDown(const PointerEvent& event) = 0;
    // Sent to the element that got the down, wherever the pointer is now.
    virtual void onPointerUp(const PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    // All three reach the element the drag began on.
    virtual void onBeginDrag(const PointerEvent& event) = 0;
    virtual void onDrag(const PointerEvent& event) = 0;
    virtual void onEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
