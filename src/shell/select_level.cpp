/*
 * Sets up the choice between a new extra game and the stored one. Both buttons hand the work to
 * GameManager, and this screen only reads the stored level, to write it on the continue button.
 * Each button is wired only if the scene supplied it.
 */
#include "shell/select_level.h"

#include "game/language.h"
#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "platform/prefs/saturating.h"
#include "shell/screen_kit.h"

namespace pairs {
namespace {

const Localized kNew{"New Game",    "Nuevo Juego", "Nouveau Jeu",
                     "Neues Spiel", "Nuovo Gioco", "Novo Jogo"};
const Localized kContinue{
    "Continue Game\nLevel: ", "Continuar el Juego\nNivel: ",  "Continuer le Jeu\nNiveau: ",
    "Weiterspielen\nStufe: ", "Continua il Gioco\nLivello: ", "Continuar o Jogo\nNível: "};

}  // namespace

void SelectLevel::start() {
    engine::Engine& e = engine();
    const int storedLevel = prefs(e).getInt(keys::memoryPuzzleLevel);
    // Found before the buttons are wired, because their listeners are given this reference.
    gameManager = findGameManager(e, "SelectLevel");
    analytics(e).customEvent("Ver Seleccionar Nivel");
    const std::string idioma = currentLanguage(e);

    if (botonBack) {
        botonBack->addListener(loadSceneOnClick(e, scenes::inicio));
        setButtonLabel(*botonBack, kBackText.in(idioma));
    }
    if (botonNew) {
        botonNew->addListener(calling(gameManager, &GameManager::nivelExtraNew));
        setButtonLabel(*botonNew, kNew.in(idioma));
    }
    if (botonContinue) {
        botonContinue->addListener(calling(gameManager, &GameManager::nivelExtraContinue));
        // The stored level is one less than the level shown: a stored 4 reads as 5. At the integer
        // limit the sum stays there instead of overflowing.
        setButtonLabel(*botonContinue, kContinue.in(idioma) +
                                           std::to_string(platform::saturatingAdd(storedLevel, 1)));
    }
}

void SelectLevel::update() {
    backKeyLeadsTo(engine(), scenes::inicio);
}

}  // namespace pairs
