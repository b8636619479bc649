/*
 * Lays out the parts screens have in common: a decorated backdrop, a frame fitted to the window,
 * and ready-made titles, buttons and cards to put in it. ScreenFit recomputes the frame from the
 * canvas size at every update and passes the spare height to the registered callbacks. A screen
 * makes the backdrop, puts a frame on the canvas it returns, then adds its elements and says how
 * they share the spare height.
 */
#include "game/screen_frame.h"

#include <algorithm>

namespace pairs::ui {

void ScreenFit::fit() {
    const Vec2 canvas{engine::Engine::kCanvasWidth, engine().canvasSize().y};
    // At least one unit, so that the scale stays above zero and can be divided by below.
    const float available = std::max(1.0f, canvas.y - bottomReserve);
    const float s = std::min(1.0f, available / designHeight);
    auto& r = rectTransform();
    r.setAnchor({0.5f, 1});
    r.pivot = {0.5f, 1};
    r.anchoredPosition = {};
    // Dividing by the scale cancels it, so the frame still fills the width. For a design of 1760
    // and a reserve of 160, a 1600 canvas leaves 1440: the scale is about 0.82 and the inner
    // height 1760. A 2000 canvas leaves 1840: the scale is 1 and 80 units are spare.
    r.sizeDelta = {canvas.x / s, available / s};
    r.scale = {s, s, 1};
    const float extra = std::max(0.0f, available / s - designHeight);
    for (const auto& apply : taller_) apply(extra);
}

// The position and size at the time of the call are the base for every later fit, so place the
// element first; changes made to them afterwards are overwritten. With 80 spare units, a `down` of
// 0.5 lowers it by 40 and a `grow` of 0.25 adds 20.
void ScreenFit::spread(Object& element, float down, float grow) {
    const engine::ObjectRef target(element);
    const Vec2 position = element.rect().anchoredPosition;
    const Vec2 size = element.rect().sizeDelta;
    whenTaller([target, position, size, down, grow](float extra) {
        // The element may be destroyed before the frame is; its callback then does nothing.
        if (engine::Object* o = target.get()) {
            o->rect().anchoredPosition = {position.x, position.y - extra * down};
            o->rect().sizeDelta = {size.x, size.y + extra * grow};
        }
    });
}

// Fits at once, so `apply` first runs inside this call and earlier callbacks run again: each must
// set values from a fixed base, not add to them. It must not register another callback, as that
// could move the list fit() is walking.
void ScreenFit::whenTaller(std::function<void(float)> apply) {
    taller_.push_back(std::move(apply));
    fit();
}

Object& backdrop(engine::Engine& engine) {
    engine.camera().backgroundColor = kSky;
    // Under the screen's column, over the whole window.
    Object& back = engine.createObject("Backdrop");
    back.rect().stretch();
    Object& canvas = ui::canvas(engine);
    struct Spot {
        Vec2 anchor;
        float size;
        float alpha;
    };
    // Anchors are shares of the window, so the circles spread with it while their sizes stay
    // fixed. None takes hits, and neither do the cards below.
    for (Spot s : {Spot{{0.08f, 0.9f}, 420, 0.18f},
                   {{0.95f, 0.72f}, 300, 0.14f},
                   {{0.15f, 0.35f}, 260, 0.12f},
                   {{0.9f, 0.12f}, 460, 0.16f},
                   {{0.55f, 0.5f}, 900, 0.08f}})
        image(engine, back, "Spot", "circle", s.anchor, {}, {s.size, s.size}, {1, 1, 1, s.alpha})
            .raycastTarget = false;
    struct Tilted {
        const char* picture;
        Vec2 anchor;
        float turn;
    };
    for (Tilted t : {Tilted{"fondo_nivel1", {0.02f, 0.6f}, 18},
                     {"fondo_nivel3", {1.0f, 0.42f}, -16},
                     {"fondo_nivel2", {0.04f, 0.08f}, -10}}) {
        auto& img =
            image(engine, back, "Card", t.picture, t.anchor, {}, {200, 200}, {1, 1, 1, 0.22f});
        img.raycastTarget = false;
        img.object().rect().rotation.z = t.turn;
    }
    return canvas;
}

Object& screenFrame(Object& canvas, float designHeight, float bottomReserve) {
    Object& frame = canvas.engine().createObject("Frame", &canvas);
    auto& fit = frame.addComponent<ScreenFit>();
    fit.designHeight = designHeight;
    fit.bottomReserve = bottomReserve;
    // Fitted after both values are set and before any child is added, so the content is laid out
    // in a frame of the right size without waiting for an update.
    fit.fit();
    return frame;
}

engine::Image& titleImage(engine::Engine& engine, Object& frame, const std::string& name,
                          const std::string& picture, Vec2 offset, Vec2 size) {
    engine::Image& title = image(engine, frame, name, picture, kTop, offset, size);
    title.preserveAspect = true;
    title.raycastTarget = false;
    return title;
}

engine::Button& pictureButton(engine::Engine& engine, Object& parent, const std::string& name,
                              Vec2 anchor, Vec2 offset, Vec2 size) {
    engine::Image& img = image(engine, parent, name, "", anchor, offset, size);
    img.preserveAspect = true;
    return img.object().addComponent<engine::Button>();
}

engine::Image& card(engine::Engine& engine, Object& parent, const std::string& name, Vec2 anchor,
                    Vec2 offset, Vec2 size) {
    engine::Image& img = plate(engine, parent, name, anchor, offset, size, kCard, 44);
    img.raycastTarget = false;
    return img;
}

}  // namespace pairs::ui
