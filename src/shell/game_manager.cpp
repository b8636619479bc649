/*
 * Runs start-up and then serves as the menu's navigation. Start-up brings up the advert services,
 * fills in the preferences that have no value yet, counts the session and picks the first real
 * scene. The later methods share one pattern: what the next scene needs is written to the
 * preference store first, and then the scene is loaded. The store is thus the channel between
 * scenes, and the order of write and load matters.
 */
#include "shell/game_manager.h"

#include "game/advert_texts.h"
#include "game/language.h"
#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "platform/prefs/saturating.h"

namespace pairs {

void GameManager::start() {
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    engine::Log& log = e.log();

    // Has to come before the loadScene at the end, or the object would go with the start-up scene
    // and leave the menus without a controller.
    if (engine::Object* self = e.find("GameManager")) e.keepAcrossLoads(*self);
    mobileAds(e).initialize([] {});
    rewardedVideo(e).initialize(gameId, true);

    // Repairs a stored value before anything uses it; the check after this one then finds a valid
    // language and only logs it.
    if (store.hasKey(keys::idioma) && !isInterfaceLanguage(store.getString(keys::idioma))) {
        // An old or edited store: the language the device would have had.
        log.warning("Stored language \"" + engine::printable(store.getString(keys::idioma), 40) +
                    "\" is not one of the six; using " + languageForSystem(e.systemLanguage()));
        store.setString(keys::idioma, languageForSystem(e.systemLanguage()));
    }
    if (store.hasKey(keys::idioma)) {
        log.info("Idioma: " + store.getString(keys::idioma));
    } else {
        store.setString(keys::idioma, languageForSystem(e.systemLanguage()));
        log.info("Nuevo Idioma: " + store.getString(keys::idioma));
    }
    // Comes after the repair and the default, so the adverts get the same language as the screens.
    setAdvertLanguage(e, store.getString(keys::idioma));

    if (store.hasKey(keys::sonido)) {
        log.info("Sonido: " + store.getString(keys::sonido));
    } else {
        store.setString(keys::sonido, "on");
        log.info("Nuevo Sonido: " + store.getString(keys::sonido));
    }

    // The first run stores 1. Later runs add 1, and the saturating sum stays at the largest int
    // instead of overflowing.
    store.setInt(keys::numsesiones,
                 store.hasKey(keys::numsesiones)
                     ? platform::saturatingAdd(store.getInt(keys::numsesiones), 1)
                     : 1);
    log.info("NumSesiones: " + std::to_string(store.getInt(keys::numsesiones)));

    // Only creates the counter at 0, so that the event below has a number to report; an existing
    // count is left alone.
    if (!store.hasKey(keys::numpartidas)) store.setInt(keys::numpartidas, 0);
    log.info("NumPartidas: " + std::to_string(store.getInt(keys::numpartidas)));

    analytics(e).customEvent("Iniciar Juego", {{"sesiones", store.getInt(keys::numsesiones)},
                                               {"numpartidas", store.getInt(keys::numpartidas)}});

    std::string next = scenes::privacy;
    // The presence of the key decides, not its value. Privacy::setPrivacyConsent() writes it only
    // for "yes".
    if (store.hasKey(keys::privacyconsent)) {
        log.info("PrivacyConsent: " + store.getString(keys::privacyconsent));
        next = scenes::inicio;
    }
    // A run started for one scene (a puzzle module, a check) opens it instead.
    if (!launch(e).openScene.empty()) next = launch(e).openScene;
    e.loadScene(next);
}

// `level` runs from 1 (easy) to 4 (very hard) in the callers below. It is stored first because the
// load carries only a scene name.
void GameManager::playFixedLevel(int level) {
    prefs(engine()).setInt(keys::nivel, level);
    engine().loadScene(scenes::memoryGame);
}

void GameManager::nivelEasy() {
    playFixedLevel(1);
}
void GameManager::nivelMedium() {
    playFixedLevel(2);
}
void GameManager::nivelHard() {
    playFixedLevel(3);
}
void GameManager::nivelVeryhard() {
    playFixedLevel(4);
}

void GameManager::selectLevel() {
    engine().loadScene(scenes::selectLevel);
}

void GameManager::nivelExtraNew() {
    platform::PrefStore& store = prefs(engine());
    // Level and score are reset in one call, so a new game does not pair level 0 with the old
    // score.
    store.setTogether({{keys::memoryPuzzleLevel, 0}, {keys::memoryPuzzleScore, 0}});
    engine().loadScene(scenes::memoryGameLevels);
}

// Changes nothing in the store, so the game scene finds the saved level and score. The event
// reports the level one higher than stored: a stored 3 is sent as 4.
void GameManager::nivelExtraContinue() {
    platform::PrefStore& store = prefs(engine());
    analytics(engine()).customEvent(
        "Continuar Nivel",
        {{"nivel", platform::saturatingAdd(store.getInt(keys::memoryPuzzleLevel), 1)},
         {"puntos", store.getInt(keys::memoryPuzzleScore)}});
    engine().loadScene(scenes::memoryGameLevels);
}

void GameManager::cambiarEscena(const std::string& nombreEscena) {
    engine().loadScene(nombreEscena);
}

// Takes the value as given; start() checks it against the known languages on the next run. The
// reload is what makes the visible screen pick up the new language.
void GameManager::cambiarIdioma(const std::string& idioma) {
    prefs(engine()).setString(keys::idioma, idioma);
    setAdvertLanguage(engine(), idioma);
    reloadScene();
}

void GameManager::cambiarSonido() {
    platform::PrefStore& store = prefs(engine());
    // Anything but "on" counts as off, so an unexpected value turns the sound on.
    store.setString(keys::sonido, store.getString(keys::sonido) == "on" ? "off" : "on");
    engine().log().info("Nuevo Sonido: " + store.getString(keys::sonido));
    reloadScene();
}

void GameManager::reloadScene() {
    engine().loadScene(engine().activeSceneName());
}

}  // namespace pairs
