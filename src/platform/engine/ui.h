#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/pointer.h"
#include "platform/engine/resources.h"

namespace engine {

// Draws a picture (or a plain colour when it has none) stretched over the element.
class Image : public ComponentOf<Image> {
public:
    Picture picture;
    Color color{};
    bool raycastTarget = true;
    // Keep the picture's proportions inside the element instead of stretching it.
    bool preserveAspect = false;
    // Nine-slice border in picture pixels: corners keep their size when stretched.
    float sliceBorder = 0;
    // Scale of the nine-slice corners on screen (canvas units per picture pixel).
    float sliceScale = 1;
    // A plain colour that reaches the column's sides also covers what lies beyond them: the
    // sides of a landscape window, which shows the portrait column in its middle (dim layers,
    // full-screen adverts).
    bool coversWindow = false;
};

enum class TextAlign {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight,
};

// A text label drawn inside the element's rectangle.
class Text : public ComponentOf<Text> {
public:
    std::string text;
    Color color{0, 0, 0, 1};
    float fontSize = 40;
    TextAlign alignment = TextAlign::middleCenter;
    bool bold = false;
    // Break lines at spaces to fit the width; explicit line breaks always apply.
    bool wrap = true;
    // Shrink the font (down to minFontSize) until the text fits the rectangle.
    bool shrinkToFit = true;
    float minFontSize = 12;
    float lineSpacing = 1.0f;
    bool raycastTarget = false;
};

// Draws an outline around the element's image or text.
class Outline : public ComponentOf<Outline> {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{4, -4};
};

// Multiplies the opacity of the element and everything below it.
class OpacityGroup : public ComponentOf<OpacityGroup> {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
};

// A clickable element. Listeners added in code stay with this object: a clone starts with none.
class Button : public ComponentOf<Button>, public ClickHandler, public PressHandler {
public:
    Button() = default;
    Button(const Button& other);

    bool interactable = true;
    // How much the element darkens while pressed, for the renderer.
    float pressedShade = 0.85f;

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    size_t listenerCount() const { return listeners_.size(); }
    bool pressed() const { return pressed_; }
    // Runs the listeners as a click would.
    void click();

    void onPointerClick(const PointerEvent&) override;
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

// Plays one-shot sound clips through the engine.
class AudioSource : public ComponentOf<AudioSource> {
public:
    void playOneShot(const Sound& clip);
};

}  // namespace engine
