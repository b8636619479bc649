#include "scenes/scene_list.h"

#include "scenes/startup_scene.h"

namespace pairs {

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kStartupScene, buildStartupScene);
}

}  // namespace pairs
