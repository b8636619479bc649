#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/pointer.h"
#include "platform/engine/ui.h"

namespace app_test {

// The controls a tap could press now: buttons that can be pressed and other click handlers.
inline std::vector<engine::Object*> controls(engine::Engine& engine) {
    std::vector<engine::Object*> out;
    engine.forEachActive([&](engine::Object& o) {
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* button = dynamic_cast<const engine::Button*>(c.get())) {
                if (button->interactable) out.push_back(&o);
                break;
            }
            if (dynamic_cast<const engine::ClickHandler*>(c.get())) {
                out.push_back(&o);
                break;
            }
        }
    });
    return out;
}

}  // namespace app_test
