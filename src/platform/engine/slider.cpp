/*
 * Turns pointer positions into a value between two limits and moves the anchors of a handle and a
 * fill to show it. Presses and drags go through setFromPointer() to setValue(), which limits,
 * stores and reports the value; update() then places the children from what is stored.
 */
#include "platform/engine/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/rect_transform.h"

namespace engine {

// listeners_ is left out, so a clone starts with no listeners.
Slider::Slider(const Slider& other)
    : ComponentOf<Slider>(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      handle(other.handle),
      fill(other.fill),
      value_(other.value_) {}

void Slider::setValueWithoutNotify(float value) {
    // std::clamp needs the lower bound first, so the limits are sorted: minValue 10 with maxValue
    // 0 gives a slider that runs backwards.
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) value = std::round(value);
    value_ = value;
}

void Slider::setValue(float value) {
    float before = value_;
    setValueWithoutNotify(value);
    if (value_ == before) return;
    // Walk a copy: a listener that adds another would otherwise invalidate the loop's iterators.
    auto listeners = listeners_;
    for (auto& listener : listeners) listener(value_);
}

float Slider::normalized() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::update() {
    // The handle's anchors follow the value along the slider's width.
    float t = normalized();
    if (Object* h = handle.get()) {
        h->rect().anchorMin = {t, h->rect().anchorMin.y};
        h->rect().anchorMax = {t, h->rect().anchorMax.y};
    }
    if (Object* f = fill.get()) f->rect().anchorMax = {t, f->rect().anchorMax.y};
}

void Slider::setFromPointer(Vec2 canvasPoint) {
    Affine toCanvas = rectTransform().localToCanvas();
    if (toCanvas.determinant() == 0) return;
    Vec2 local = toCanvas.inverse().apply(canvasPoint);
    Rect r = rectTransform().rect();
    if (r.width <= 0) return;
    // With r.x -100, a width of 200 and local.x 50, t is 0.75; limits 0 and 10 then give 7.5,
    // stored as 8 for whole numbers.
    float t = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
    setValue(minValue + t * (maxValue - minValue));
}

void Slider::onPointerDown(const PointerEvent& event) {
    setFromPointer(event.position);
}
void Slider::onBeginDrag(const PointerEvent& event) {
    setFromPointer(event.position);
}
void Slider::onDrag(const PointerEvent& event) {
    setFromPointer(event.position);
}

void Slider::remapRefs(const CloneMap& map) {
    map.remap(handle);
    map.remap(fill);
}

}  // namespace engine
