#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui.h"

namespace engine {

// One image to draw: `rect` in the element's space, mapped to canvas space by `transform`.
struct ImageDraw {
    Affine transform;
    Rect rect;
    const Picture* picture = nullptr;  // none: a plain colour
    Color color;
    float sliceBorder = 0;
    float sliceScale = 1;
    bool preserveAspect = false;
    const Outline* outline = nullptr;
    bool coversWindow = false;  // see Image::coversWindow
};

struct TextDraw {
    Affine transform;
    Rect rect;
    const Text* text = nullptr;
    Color color;
    const Outline* outline = nullptr;
};

// A backend that puts the scene on screen. The engine walks the tree in drawing order
// (later draws cover earlier ones) between begin() and end().
class Renderer {
public:
    virtual ~Renderer() = default;
    // `canvas` is the size of the canvas in canvas units.
    virtual void begin(Color background, Vec2 canvas) = 0;
    virtual void image(const ImageDraw& draw) = 0;
    virtual void text(const TextDraw& draw) = 0;
    virtual void end() = 0;
};

}  // namespace engine
