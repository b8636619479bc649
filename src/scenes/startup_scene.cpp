// The start-up scene: the surviving "GameManager" and a plain splash while start-up runs.
#include "scenes/startup_scene.h"
#include "scenes/scene_list.h"
#include "shell/game_manager.h"
#include "shell/services.h"

namespace pairs {

void buildStartupScene(engine::Engine& engine) {
    engine.camera().backgroundColor = engine::Color::rgba8(136, 212, 237);
    engine::Object& manager = engine.createObject("GameManager");
    manager.addComponent<GameManager>().gameId = deployment(engine).rewardedGameId;
}

}  // namespace pairs
