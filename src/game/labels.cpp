/*
 * Finds and changes labels on objects that may lack them. The finders return null when a step
 * fails and the setters ignore null, so setText(firstChildLabel(object), text) needs no check in
 * between.
 */
#include "game/labels.h"

#include "platform/engine/decimal_text.h"

namespace pairs {

// Looks at the first child alone: a label on the second child or deeper is missed, where
// descendantLabel() would find it.
engine::Text* firstChildLabel(const engine::Object* object) {
    engine::Object* first = object ? object->child(0) : nullptr;
    return first ? first->getComponent<engine::Text>() : nullptr;
}

engine::Text* descendantLabel(const engine::Object* object) {
    return object ? object->getComponentInChildren<engine::Text>(true) : nullptr;
}

void setText(engine::Text* label, std::string_view text) {
    if (label) label->text = text;
}

void setShown(engine::Object* object, bool shown) {
    if (object) object->setActive(shown);
}

std::string floatText(float value) {
    return engine::shortestText(value);
}

engine::Text* buttonLabel(const engine::Button& button) {
    engine::Object* first = button.object().child(0);
    return first ? first->getComponent<engine::Text>() : nullptr;
}

void setButtonLabel(const engine::Button& button, std::string text) {
    if (engine::Text* label = buttonLabel(button)) label->text = std::move(text);
}

std::function<void()> loadSceneOnClick(engine::Engine& engine, std::string scene) {
    // The scene name is copied, but the engine is held by reference and must outlive the handler.
    return [&engine, scene] { engine.loadScene(scene); };
}

}  // namespace pairs
