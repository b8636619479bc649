/*
 * Searches the engine by type on every call; a miss is logged and returned as empty.
 */
#include "shell/screen_kit.h"

namespace pairs {

engine::Ref<GameManager> findGameManager(engine::Engine& engine, std::string_view screen) {
    GameManager* manager = engine.findObjectOfType<GameManager>();
    if (!manager) engine.log().error(std::string(screen) + ": there is no GameManager");
    return manager;
}

}  // namespace pairs
