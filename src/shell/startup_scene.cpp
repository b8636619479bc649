// The start-up scene: the surviving "GameManager" and a plain splash while start-up runs.
#include "shell/startup_scene.h"
#include "game/palette.h"
#include "game/services.h"
#include "shell/game_manager.h"

namespace pairs {

void buildStartupScene(engine::Engine& engine) {
    engine.camera().backgroundColor = ui::kSky;
    engine::Object& manager = engine.createObject("GameManager");
    manager.addComponent<GameManager>().gameId = deployment(engine).rewardedGameId;
}

}  // namespace pairs
