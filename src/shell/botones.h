#pragma once

#include "game/dialog.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "shell/game_manager.h"

namespace pairs {

// The main menu ("Inicio"): wires the game, records, settings and puzzles buttons to the
// navigation,
// gives them and the title their pictures in the current language, and asks before quitting on
// back.
class Botones : public engine::ComponentOf<Botones> {
public:
    engine::Ref<GameManager> gameManager;
    // Each button may be left empty: it is then skipped.
    engine::Ref<engine::Button> botonEasy;
    engine::Ref<engine::Button> botonMedium;
    engine::Ref<engine::Button> botonHard;
    engine::Ref<engine::Button> botonVeryHard;
    engine::Ref<engine::Button> botonExtra;
    engine::Ref<engine::Button> botonRecords;
    engine::Ref<engine::Button> botonSettings;
    engine::Ref<engine::Button> botonPuzzles;
    engine::Ref<engine::Image> titulo;
    // "Quit the game?": back opens it, back again closes it.
    engine::Ref<Dialog> quitDialog;

    void start() override;
    void update() override;
};

}  // namespace pairs
