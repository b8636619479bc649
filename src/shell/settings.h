#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "shell/game_manager.h"

namespace pairs {

// The settings screen ("Settings"): the sound switch and one button per language, both
// changes going through GameManager, which stores them and reloads this screen.
class Settings : public engine::ComponentOf<Settings> {
public:
    engine::Ref<GameManager> gameManager;
    // Every button may be left empty.
    engine::Ref<engine::Button> botonBack;
    engine::Ref<engine::Button> botonSound;
    engine::Ref<engine::Button> botonEN;
    engine::Ref<engine::Button> botonES;
    engine::Ref<engine::Button> botonFR;
    engine::Ref<engine::Button> botonDE;
    engine::Ref<engine::Button> botonIT;
    engine::Ref<engine::Button> botonPT;
    engine::Ref<engine::Image> tituloSettings;

    void start() override;
    void update() override;
};

}  // namespace pairs
