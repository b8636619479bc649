#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "shell/game_manager.h"

namespace pairs {

// The records screen ("Records"): the best time of each fixed level and the best extra-mode
// score with its level, read from the store on every visit; back leads to the menu.
class Records : public engine::ComponentOf<Records> {
public:
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::Button> botonBack;
    engine::Ref<engine::Text> TimeEasy;
    engine::Ref<engine::Text> TimeMedium;
    engine::Ref<engine::Text> TimeHard;
    engine::Ref<engine::Text> TimeVeryHard;
    engine::Ref<engine::Text> TimeExtra;
    engine::Ref<engine::Image> tituloScores;
    engine::Ref<engine::Image> imagenEasy;
    engine::Ref<engine::Image> imagenMedium;
    engine::Ref<engine::Image> imagenHard;
    engine::Ref<engine::Image> imagenVeryHard;
    engine::Ref<engine::Image> imagenExtra;
    // The levels' names written on their ribbons.
    engine::Ref<engine::Text> nameEasy;
    engine::Ref<engine::Text> nameMedium;
    engine::Ref<engine::Text> nameHard;
    engine::Ref<engine::Text> nameVeryHard;
    engine::Ref<engine::Text> nameExtra;
    // Chosen by language when the scene starts: before the score, and before the level.
    std::string txtRecord1;
    std::string txtRecord2;

    void start() override;
    void update() override;
};

}  // namespace pairs
