#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace pairs {

// The application controller: lives on the "GameManager" object of the start-up scene,
// survives every scene load, runs start-up once and offers the navigation of the screens.
class GameManager : public engine::ComponentOf<GameManager> {
public:
    // The rewarded-video service's game identifier (a deployment value).
    std::string gameId;

    void start() override;

    void nivelEasy();
    void nivelMedium();
    void nivelHard();
    void nivelVeryhard();
    void selectLevel();
    void nivelExtraNew();
    void nivelExtraContinue();
    void cambiarEscena(const std::string& nombreEscena);
    void cambiarIdioma(const std::string& idioma);
    void cambiarSonido();

private:
    void playFixedLevel(int level);
    void reloadScene();
};

}  // namespace pairs
