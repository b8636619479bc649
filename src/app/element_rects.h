#pragma once

#include <functional>
#include <string>

#include "platform/engine/engine.h"

namespace app {

// Every active, named element with a rectangle, as one line of JSON for a page's or a test's
// driver: {"frame":N,"scene":"Menu","rects":[{"name":..,"path":..,"x":..,"y":..,"w":..,"h":..}]}
// `toScreen` maps a canvas point to the screen's units (y down); x, y is the top-left corner.
// An element that shows a text carries it too ("text":..).
std::string elementRectsJson(engine::Engine& engine,
                             const std::function<engine::Vec2(engine::Vec2)>& toScreen);

}  // namespace app
