#include "shell/select_level.h"

#include "game/language.h"
#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "shell/screen_kit.h"

namespace pairs {
namespace {

const Localized kBack{"« Back", "« Atrás", "« Retour", "« Zurück", "« Indietro", "« Voltar"};
const Localized kNew{"New Game",    "Nuevo Juego", "Nouveau Jeu",
                     "Neues Spiel", "Nuovo Gioco", "Novo Jogo"};
const Localized kContinue{
    "Continue Game\nLevel: ", "Continuar el Juego\nNivel: ",  "Continuer le Jeu\nNiveau: ",
    "Weiterspielen\nStufe: ", "Continua il Gioco\nLivello: ", "Continuar o Jogo\nNível: "};

}  // namespace

void SelectLevel::start() {
    engine::Engine& e = engine();
    const int storedLevel = prefs(e).getInt(keys::memoryPuzzleLevel);
    gameManager = findGameManager(e, "SelectLevel");
    analytics(e).customEvent("Ver Seleccionar Nivel");
    const std::string idioma = currentLanguage(e);

    if (botonBack) {
        botonBack->addListener(loadSceneOnClick(e, scenes::inicio));
        setButtonLabel(*botonBack, kBack.in(idioma));
    }
    if (botonNew) {
        botonNew->addListener(callManager(gameManager, &GameManager::nivelExtraNew));
        setButtonLabel(*botonNew, kNew.in(idioma));
    }
    if (botonContinue) {
        botonContinue->addListener(callManager(gameManager, &GameManager::nivelExtraContinue));
        setButtonLabel(*botonContinue, kContinue.in(idioma) + std::to_string(storedLevel + 1));
    }
}

void SelectLevel::update() {
    if (engine().input().backKeyDown()) engine().loadScene(scenes::inicio);
}

}  // namespace pairs
