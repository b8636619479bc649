#pragma once

#include <string>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/engine/ui.h"

// How the memory game finds the words on its buttons and writes its numbers into log lines.
namespace pairs {

// The text label of the object's first child, shown or not; none when it has none.
engine::Text* firstChildLabel(const engine::Object* object);
// The first text label on the object or below it, shown or not; none when there is none.
engine::Text* descendantLabel(const engine::Object* object);
// Sets a label when it exists.
void setText(engine::Text* label, std::string_view text);
// Shows or hides an object when it exists.
void setShown(engine::Object* object, bool shown);
// The shortest text that reads back as the same float ("0.5625", "83.4567").
std::string floatText(float value);

}  // namespace pairs
