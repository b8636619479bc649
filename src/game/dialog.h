#pragma once

#include <string>
#include <vector>

#include "game/language.h"
#include "game/ui_kit.h"
#include "platform/engine/engine.h"

// A question or a notice over the whole screen: a pause, a round about to be thrown away, the
// game about to end.
namespace pairs {

// Shows and hides its content. While it shows, nothing behind it takes a tap and, when it
// holds time, the game's clocks, deals and animations stand still.
class Dialog : public engine::ComponentOf<Dialog> {
public:
    engine::ObjectRef content;
    bool holdsTime = true;
    // Its answers, in the order the builder gave them.
    std::vector<engine::Ref<engine::Button>> answers;

    void open();
    void close();
    bool isOpen() const;
    // A screen that goes away with its dialog open gives the time back to the next one.
    void onDestroy() override;

private:
    float heldScale_ = 1;
    bool holding_ = false;
};

// The words the dialogs ask with and answer in.
inline constexpr Localized kPausedText{"Paused",   "En pausa", "Pause",
                                       "Pausiert", "In pausa", "Em pausa"};
inline constexpr Localized kResumeText{"Resume",     "Continuar", "Reprendre",
                                       "Fortsetzen", "Riprendi",  "Continuar"};
inline constexpr Localized kLeaveRoundText{"Leave this round?",        "¿Dejar esta partida?",
                                           "Quitter cette partie ?",   "Diese Runde verlassen?",
                                           "Lasciare questa partita?", "Sair desta partida?"};
inline constexpr Localized kKeepPlayingText{"Keep playing",  "Seguir jugando", "Continuer",
                                            "Weiterspielen", "Continua",       "Continuar"};
inline constexpr Localized kLeaveText{"Leave", "Salir", "Quitter", "Verlassen", "Esci", "Sair"};
inline constexpr Localized kQuitGameText{"Quit the game?", "¿Salir del juego?", "Quitter le jeu ?",
                                         "Spiel beenden?", "Uscire dal gioco?", "Sair do jogo?"};
inline constexpr Localized kCancelText{"Cancel",    "Cancelar", "Annuler",
                                       "Abbrechen", "Annulla",  "Cancelar"};
inline constexpr Localized kQuitText{"Quit", "Salir", "Quitter", "Beenden", "Esci", "Sair"};

}  // namespace pairs

namespace pairs::ui {

// One answer: the button's name and words. The first answer is the one keys land on.
struct Answer {
    std::string name;
    std::string text;
    Color color;
};

// A hidden dialog called `name` over everything under `parent` with nothing but its dim layer
// over the whole window yet: its content goes under `content`.
Dialog& emptyDialog(Object& parent, const std::string& name);

// A hidden dialog called `name` over everything under `parent`: a dim layer over the whole
// window, a card with the question and a row of answers. The caller wires the answers.
Dialog& dialog(engine::Engine& engine, Object& parent, const std::string& name,
               const std::string& question, const std::vector<Answer>& answers);

}  // namespace pairs::ui
