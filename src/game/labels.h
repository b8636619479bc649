#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/ui.h"

// How the screens find the words on their buttons, and write numbers into log lines.
namespace pairs {

// The text label of the object's first child, shown or not; none when it has none.
engine::Text* firstChildLabel(const engine::Object* object);
// The first text label on the object or below it, shown or not; none when there is none.
engine::Text* descendantLabel(const engine::Object* object);
// Sets a label when it exists.
void setText(engine::Text* label, std::string_view text);
// Shows or hides an object when it exists.
void setShown(engine::Object* object, bool shown);
// The button's label: the text of its first child; none when that child has no text.
engine::Text* buttonLabel(const engine::Button& button);
// Sets the button's label; a button without one keeps what it shows.
void setButtonLabel(const engine::Button& button, std::string text);
// A click handler that loads `scene`.
std::function<void()> loadSceneOnClick(engine::Engine& engine, std::string scene);

// The shortest text that reads back as the same float ("0.5625", "83.4567").
std::string floatText(float value);

}  // namespace pairs
