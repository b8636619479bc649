#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/layout.h"
#include "platform/engine/ui.h"

// Small builders for scene trees, so a scene builder reads like the screen it makes.
// Positions and sizes are canvas units (1080 wide, y up).
namespace pairs::ui {

using engine::Color;
using engine::Object;
using engine::Vec2;

// The root every screen draws under: the canvas's column, as tall as the window.
Object& canvas(engine::Engine& engine, const std::string& name = "Canvas");

// An empty element anchored at `anchor` (fractions of the parent), its centre `offset` away.
Object& element(Object& parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size);
// An element stretched over its parent, less the margins.
Object& stretched(Object& parent, const std::string& name, float left = 0, float bottom = 0,
                  float right = 0, float top = 0);

// An image element; `picture` may be "" for a plain coloured rectangle.
engine::Image& image(engine::Engine& engine, Object& parent, const std::string& name,
                     const std::string& picture, Vec2 anchor, Vec2 offset, Vec2 size,
                     Color color = {});
// A text label element.
engine::Text& label(Object& parent, const std::string& name, const std::string& text, Vec2 anchor,
                    Vec2 offset, Vec2 size, float fontSize, Color color = {0.13f, 0.13f, 0.2f, 1});
// A label filling its parent: a button's caption (the button's first child).
engine::Text& caption(Object& parent, const std::string& text, float fontSize,
                      Color color = {1, 1, 1, 1});
// A button: an image (a picture, or a rounded plate in `color`) and, if `text` is not empty,
// a caption as its first child.
engine::Button& button(engine::Engine& engine, Object& parent, const std::string& name,
                       const std::string& picture, Vec2 anchor, Vec2 offset, Vec2 size,
                       const std::string& text = "", Color color = {1, 1, 1, 1},
                       float fontSize = 52);
// A rounded plate (nine-sliced "rounded" picture) in `color`.
engine::Image& plate(engine::Engine& engine, Object& parent, const std::string& name, Vec2 anchor,
                     Vec2 offset, Vec2 size, Color color, float radius = 40);

// Anchors, in the parent's fractions.
inline constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1},
    kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

}  // namespace pairs::ui
