/*
 * Gives the canvas elements their behaviour: cutting a picture out of a larger one, running a
 * button's listeners and handing sound clips to the engine.
 */
#include "platform/engine/ui.h"

#include "platform/engine/engine.h"

namespace engine {

Picture Picture::cut(const Picture& from, Rect source, Vec2 pivot, float pixelsPerUnit) {
    Picture p = from;
    p.source = source;
    p.pivot = pivot;
    p.pixelsPerUnit = pixelsPerUnit;
    return p;
}

Button::Button(const Button& other)
    : ComponentOf<Button>(other),
      interactable(other.interactable),
      pressedShade(other.pressedShade) {}

void Button::click() {
    // A listener may load a scene or add listeners; walk a copy.
    auto listeners = listeners_;
    for (auto& listener : listeners) listener();
}

void Button::onPointerClick(const PointerEvent&) {
    // The test sits here and not in click(), so code that calls click() directly runs the
    // listeners even when the button is not interactable.
    if (interactable && isActiveAndEnabled()) click();
}

void Button::onPointerDown(const PointerEvent&) {
    pressed_ = interactable;
}
void Button::onPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void AudioSource::playOneShot(const Sound& clip) {
    engine().playOneShot(clip);
}

}  // namespace engine
