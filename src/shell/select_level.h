#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "shell/game_manager.h"

namespace pairs {

// The extra-mode entry ("SelectLevel"): continue the stored extra game at its level, or
// start a new one from the first level; back leads to the menu.
class SelectLevel : public engine::ComponentOf<SelectLevel> {
public:
    engine::Ref<GameManager> gameManager;
    // Every button may be left empty.
    engine::Ref<engine::Button> botonBack;
    engine::Ref<engine::Button> botonNew;
    engine::Ref<engine::Button> botonContinue;
    // Keeps the picture the scene gives it.
    engine::Ref<engine::Image> titulo;

    void start() override;
    void update() override;
};

}  // namespace pairs
