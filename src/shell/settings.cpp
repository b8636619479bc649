/*
 * Shows the stored sound state and connects the buttons to GameManager. Nothing is written to the
 * store here: a tap calls cambiarSonido or cambiarIdioma, and the labels set in start stay as they
 * are until the screen starts again.
 */
#include "shell/settings.h"

#include "game/language.h"
#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "shell/screen_kit.h"

namespace pairs {
namespace {

const Localized kSoundOn{"Sounds: Yes",   "Sonidos: Sí", "Sons: Oui",
                         "Geräusche: Ja", "Suoni: Sì",   "Sons: Sim"};
const Localized kSoundOff{"Sounds: No",      "Sonidos: No", "Sons: Non",
                          "Geräusche: Nein", "Suoni: No",   "Sons: Não"};

}  // namespace

void Settings::start() {
    engine::Engine& e = engine();
    const std::string idioma = currentLanguage(e);
    const std::string sonido = prefs(e).getString(keys::sonido);
    // Must come before the sound and language buttons are wired, as their listeners take this
    // reference.
    gameManager = findGameManager(e, "Settings");
    analytics(e).customEvent("Ver Settings");

    if (botonBack) {
        botonBack->addListener(loadSceneOnClick(e, scenes::inicio));
        setButtonLabel(*botonBack, kBackText.in(idioma));
    }
    if (botonSound) {
        botonSound->addListener(calling(gameManager, &GameManager::cambiarSonido));
        if (auto* image = botonSound->object().getComponent<engine::Image>())
            image->picture = e.picture("botonsonido_" + sonido);
        // Only the exact text "on" counts as sound on; any other stored value, an empty one
        // included, gets the "No" label.
        setButtonLabel(*botonSound, (sonido == "on" ? kSoundOn : kSoundOff).in(idioma));
    }

    struct Choice {
        // A reference, so the table does not copy the component's buttons.
        engine::Ref<engine::Button>& button;
        const char* code;
    };
    const Choice choices[] = {{botonEN, "en"}, {botonES, "es"}, {botonFR, "fr"},
                              {botonDE, "de"}, {botonIT, "it"}, {botonPT, "pt"}};
    for (const Choice& c : choices) {
        if (!c.button) continue;
        // The listener owns its copy of the code, so it does not depend on the table, which is
        // gone when start returns.
        onClick(*c.button, gameManager,
                [code = std::string(c.code)](GameManager& m) { m.cambiarIdioma(code); });
    }

    if (tituloSettings) tituloSettings->picture = localizedPicture(e, "titulosettings_");
}

void Settings::update() {
    backKeyLeadsTo(engine(), scenes::inicio);
}

}  // namespace pairs
