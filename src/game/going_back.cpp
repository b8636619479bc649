#include "game/going_back.h"

#include <string>

namespace pairs {

bool backKeyLeadsTo(engine::Engine& engine, std::string_view scene) {
    if (!engine.input().backKeyDown()) return false;
    engine.loadScene(std::string(scene));
    return true;
}

}  // namespace pairs
