#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/pointer.h"

namespace engine {

// A horizontal slider: pressing or dragging along the element sets the value; the handle
// child moves to match.
class Slider : public ComponentOf<Slider>, public PressHandler, public DragHandler {
public:
    Slider() = default;
    Slider(const Slider& other);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    ObjectRef handle;
    ObjectRef fill;

    float value() const { return value_; }
    // Sets the value (clamped, rounded for whole numbers) and tells the listeners if it changed.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    void addListener(std::function<void(float)> listener) {
        listeners_.push_back(std::move(listener));
    }

    void update() override;
    void remapRefs(const CloneMap& map) override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent&) override {}
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent&) override {}

private:
    void setFromPointer(Vec2 canvasPoint);
    float normalized() const;

    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
