/*
 * Spends a press of the back key on closing an open help, or else on loading the given scene.
 */
#include "game/going_back.h"

#include <string>

#include "game/header.h"

namespace pairs {

bool backKeyLeadsTo(engine::Engine& engine, std::string_view scene) {
    if (!engine.input().backKeyDown()) return false;
    if (!closeOpenHelp(engine)) engine.loadScene(std::string(scene));
    return true;
}

}  // namespace pairs
