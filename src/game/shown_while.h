#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace pairs {

// Shows `target` only while `holds` says so, looked at every frame: a control with nothing to
// do (Undo with nothing to undo) is not offered. Sits on an element that stays active.
class ShownWhile : public engine::ComponentOf<ShownWhile> {
public:
    engine::ObjectRef target;
    std::function<bool()> holds;

    void update() override {
        engine::Object* o = target.get();
        if (!o || !holds) return;
        const bool shown = holds();
        if (o->activeSelf() != shown) o->setActive(shown);
    }
};

}  // namespace pairs
