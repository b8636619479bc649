#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/palette.h"
#include "game/ui_kit.h"
#include "platform/engine/engine.h"

// What the screens share: the backdrop and the frame their content is laid out in (the back
// button is the header's, game/header.h).
namespace pairs::ui {

// Canvas units kept free at the bottom for a banner advert.
inline constexpr float kBannerReserve = 160;

// Keeps a frame `designHeight` units tall (at least) fitted to the canvas above a strip of
// `bottomReserve` units: shorter windows scale it down, taller ones stretch it, and the height
// beyond the design goes where the screen says (spread(), whenTaller()), not all below.
class ScreenFit : public engine::ComponentOf<ScreenFit> {
public:
    float designHeight = 1760;
    float bottomReserve = 0;

    void update() override { fit(); }
    void fit();

    // On a taller screen, moves `element` down by `down` and makes it taller by `grow`, each a
    // share of the height beyond the design.
    void spread(Object& element, float down, float grow = 0);
    // Runs `apply` with the height beyond the design (0 when there is none) at every fit.
    void whenTaller(std::function<void(float extra)> apply);

private:
    std::vector<std::function<void(float)>> taller_;
};

// The sky-blue screen with soft circles and a few tilted cards behind the content.
Object& backdrop(engine::Engine& engine);

// A fitted frame under `canvas` for a screen's content; anchor children to its top and bottom.
Object& screenFrame(Object& canvas, float designHeight, float bottomReserve);

// A screen title near the frame's top: a picture kept in proportion that takes no taps.
engine::Image& titleImage(engine::Engine& engine, Object& frame, const std::string& name,
                          const std::string& picture, Vec2 offset, Vec2 size);

// A button whose picture the screen's controller sets; it keeps the picture's proportions.
engine::Button& pictureButton(engine::Engine& engine, Object& parent, const std::string& name,
                              Vec2 anchor, Vec2 offset, Vec2 size);

// A white rounded card.
engine::Image& card(engine::Engine& engine, Object& parent, const std::string& name, Vec2 anchor,
                    Vec2 offset, Vec2 size);

}  // namespace pairs::ui
