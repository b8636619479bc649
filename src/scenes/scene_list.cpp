/*
 * Ties scene names to the functions that build them. Navigation elsewhere passes only a name to
 * loadScene, so a builder has to be registered under exactly the name that is loaded; the shared
 * constants keep the two alike.
 */
#include "scenes/scene_list.h"

#include "scenes/memory_scene.h"
#include "scenes/shell_scenes.h"
#include "scenes/startup_scene.h"
#include "shell/scene_names.h"

namespace pairs {

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kStartupScene, buildStartupScene);
    engine.registerScene(scenes::memoryGame, buildMemoryGameScene);
    engine.registerScene(scenes::memoryGameLevels, buildMemoryGameLevelsScene);
    engine.registerScene(scenes::privacy, buildPrivacyScene);
    engine.registerScene(scenes::inicio, buildMenuScene);
    engine.registerScene(scenes::records, buildRecordsScene);
    engine.registerScene(scenes::settings, buildSettingsScene);
    engine.registerScene(scenes::selectLevel, buildSelectLevelScene);
}

}  // namespace pairs
