/*
 * Builds scene objects in layers. At the bottom, element and stretched create a bare child and set
 * its rectangle; image, label and caption each add one component to such a child, and plate and
 * button build on image. New children come from the parent's own engine, while the engine argument
 * of image, plate and button serves to look up pictures. The builders return a reference to what
 * they made, so the caller can go on adjusting it.
 */
#include "game/ui_kit.h"

namespace pairs::ui {

Object& canvas(engine::Engine& engine, const std::string& name) {
    Object& root = engine.createObject(name);
    root.rect().centreColumn(engine::Engine::kCanvasWidth);
    return root;
}

Object& element(Object& parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
    Object& o = parent.engine().createObject(name, &parent);
    o.rect().setAnchor(anchor);
    o.rect().anchoredPosition = offset;
    o.rect().sizeDelta = size;
    return o;
}

Object& stretched(Object& parent, const std::string& name, float left, float bottom, float right,
                  float top) {
    Object& o = parent.engine().createObject(name, &parent);
    o.rect().stretch(left, bottom, right, top);
    return o;
}

engine::Image& image(engine::Engine& engine, Object& parent, const std::string& name,
                     const std::string& picture, Vec2 anchor, Vec2 offset, Vec2 size, Color color) {
    auto& img = element(parent, name, anchor, offset, size).addComponent<engine::Image>();
    // An empty name skips the lookup and leaves the component's default picture in place.
    if (!picture.empty()) img.picture = engine.picture(picture);
    img.color = color;
    return img;
}

engine::Text& label(Object& parent, const std::string& name, const std::string& text, Vec2 anchor,
                    Vec2 offset, Vec2 size, float fontSize, Color color) {
    auto& t = element(parent, name, anchor, offset, size).addComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

engine::Text& caption(Object& parent, const std::string& text, float fontSize, Color color) {
    auto& t = stretched(parent, "Text", 16, 8, 16, 8).addComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = true;
    return t;
}

engine::Image& plate(engine::Engine& engine, Object& parent, const std::string& name, Vec2 anchor,
                     Vec2 offset, Vec2 size, Color color, float radius) {
    auto& img = image(engine, parent, name, "rounded", anchor, offset, size, color);
    img.sliceBorder = 40;
    // Divides by the same 40 as sliceBorder, so the two must change together: a radius of 40 gives
    // scale 1, a radius of 20 gives 0.5.
    img.sliceScale = radius / 40;
    return img;
}

engine::Button& button(engine::Engine& engine, Object& parent, const std::string& name,
                       const std::string& picture, Vec2 anchor, Vec2 offset, Vec2 size,
                       const std::string& text, Color color, float fontSize) {
    // No radius is passed on, so a button without a picture has the plate's default corners.
    engine::Image& img = picture.empty()
                             ? plate(engine, parent, name, anchor, offset, size, color)
                             : image(engine, parent, name, picture, anchor, offset, size, color);
    // `color` tints the image only; the caption keeps its default white.
    if (!text.empty()) caption(img.object(), text, fontSize);
    return img.object().addComponent<engine::Button>();
}

}  // namespace pairs::ui
