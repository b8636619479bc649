/*
 * Pairs the name of each shell scene with the function that builds it and returns the list as one
 * module. The builders are only handed over, so no screen is built by this call.
 */
#include "shell/shell_module.h"

#include "game/scene_names.h"
#include "shell/shell_scenes.h"
#include "shell/startup_scene.h"

namespace pairs {

Module shellModule() {
    return {.name = "shell",
            .scenes = {{scenes::startup, buildStartupScene},
                       {scenes::privacy, buildPrivacyScene},
                       {scenes::inicio, buildMenuScene},
                       {scenes::records, buildRecordsScene},
                       {scenes::settings, buildSettingsScene},
                       {scenes::selectLevel, buildSelectLevelScene},
                       {scenes::puzzles, buildPuzzlesScene}}};
}

}  // namespace pairs
