/*
 * Gives the main menu its behaviour once the scene builder has filled in the buttons. Starting
 * binds each button that is present to a click action and a picture in the current language; after
 * that only the back key is watched. The game buttons go through the GameManager, while records,
 * settings and puzzles load their scenes directly.
 */
#include "shell/botones.h"

#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "shell/screen_kit.h"

namespace pairs {

void Botones::start() {
    engine::Engine& e = engine();
    // Read once per start: a stored level of 1 or more sends the extra button to selectLevel, 0 to
    // nivelExtraNew. The choice holds until the menu is started again.
    const int extraLevel = prefs(e).getInt(keys::memoryPuzzleLevel);
    gameManager = findGameManager(e, "Botones");

    struct Wiring {
        // A reference to the member itself, so an empty button can still have its row and be
        // skipped in the loop.
        engine::Ref<engine::Button>& button;
        std::function<void()> onClick;
        const char* base;
    };
    // An extra game in progress is offered on its own screen; otherwise a new one starts.
    auto extra = extraLevel >= 1 ? &GameManager::selectLevel : &GameManager::nivelExtraNew;
    Wiring wiring[] = {
        {botonEasy, calling(gameManager, &GameManager::nivelEasy), "botoneasy_"},
        {botonMedium, calling(gameManager, &GameManager::nivelMedium), "botonmedium_"},
        {botonHard, calling(gameManager, &GameManager::nivelHard), "botonhard_"},
        {botonVeryHard, calling(gameManager, &GameManager::nivelVeryhard), "botonveryhard_"},
        {botonExtra, calling(gameManager, extra), "botonextra_"},
        {botonRecords, loadSceneOnClick(e, scenes::records), "botonscores_"},
        {botonSettings, loadSceneOnClick(e, scenes::settings), "botonsettings_"},
        {botonPuzzles, loadSceneOnClick(e, scenes::puzzles), "botonpuzzles_"},
    };
    for (Wiring& w : wiring) {
        if (!w.button) continue;
        w.button->addListener(std::move(w.onClick));
        setLocalizedPicture(*w.button, w.base);
    }

    if (titulo) {
        titulo->picture = localizedPicture(e, "titulo_");
    } else {
        e.log().error("Botones: the scene set no title");
    }
}

void Botones::update() {
    if (!engine().input().backKeyDown()) return;
    if (!quitDialog) {
        // Without a dialog there is nothing to ask with, so back quits at once.
        engine().quit();
    } else if (quitDialog->isOpen()) {
        quitDialog->close();
    } else {
        quitDialog->open();
    }
}

}  // namespace pairs
