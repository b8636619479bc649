// The end of a round in either mode, the extra mode's start overlay, leaving and replaying,
// and the in-game sound button.
#include "game/labels.h"
#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "memory/clock_text.h"
#include "memory/level_table.h"
#include "memory/memory_game.h"
#include "platform/prefs/saturating.h"

namespace pairs {

void MemoryGame::GameOver() {
    if (gameOverDone_) return;
    gameOverDone_ = true;
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    if (gameOverAnimator) gameOverAnimator->setBool("game over", true);
    playOnce(audioGameover);
    if (numpartidas_ >= 0) {
        store.setInt(keys::numpartidas, platform::saturatingAdd(numpartidas_, 1));
        e.log().info("NumPartidas: " + std::to_string(store.getInt(keys::numpartidas)));
    }

    bool newRecord = false;
    if (useLevels) {
        puntos_ = platform::saturatingAdd(puntos_, levelBonus(timeExtra_));
        showScore();
        if (puntosRecord_ < 1 || puntosRecord_ < puntos_) {
            store.setTogether({{keys::scorearcade, puntos_}, {keys::levelarcade, nivelExtra_}});
            e.log().info("Nuevo Record Puntos: " + std::to_string(puntos_));
            e.log().info("Nuevo Record Level: " + std::to_string(nivelExtra_));
            setShown(tituloRecord ? &tituloRecord->object() : nullptr, true);
            newRecord = true;
        }
        analytics(e).customEvent("Nivel Extra Completado", {{"nivel", nivelExtra_}});
        setText(txtTime.get(), txtLevelCompleted_);
    } else {
        const std::string clock = timerLabel ? timerLabel->text : fixedClockText(time_);
        if (tiempoRecord_ <= 0 || time_ < tiempoRecord_) {
            store.setTogether({{keys::time(nivel), time_}, {keys::txttime(nivel), clock}});
            const char* prefix = tiempoRecord_ <= 0 ? "Tiempo Record: " : "Nuevo Record: ";
            e.log().info(prefix + floatText(time_));
            e.log().info(prefix + clock);
            setShown(tituloRecord ? &tituloRecord->object() : nullptr, true);
            newRecord = true;
        }
        analytics(e).customEvent("Nivel Completado", {{"nivel", nivel}});
        setText(txtTime.get(), clock);
    }

    if (useLevels && !levelUpdated_) {
        store.setTogether({{keys::memoryPuzzleLevel,
                            platform::saturatingAdd(store.getInt(keys::memoryPuzzleLevel), 1)},
                           {keys::memoryPuzzleScore, puntos_}});
        levelUpdated_ = true;
    }
    showResultDetails(newRecord);
}

void MemoryGame::showResultDetails(bool newRecord) {
    if (timerLabel) timerLabel->rectTransform().scale = {1, 1, 1};
    if (newRecord) playOnce(audioRecord);
    if (!resultCard) return;
    platform::PrefStore& store = prefs(engine());
    if (useLevels) {
        LevelPoints points;
        points.perPair = pairPoints();
        points.secondsLeft = levelBonus(timeExtra_);
        points.pairs = (puntos_ - points.secondsLeft - puntosInicio_) / points.perPair;
        points.score = puntos_;
        points.best = store.getInt(keys::scorearcade);
        resultCard->showPoints(points);
    } else {
        resultCard->showBest(store.getString(keys::txttime(nivel)));
    }
    if (newRecord) resultCard->celebrate();
}

void MemoryGame::GameOverLevel() {
    engine::Engine& e = engine();
    for (engine::Object* dealt : e.findAllWithTag("cell")) e.destroy(*dealt);
    timer_ = false;
    gameOver_ = true;
    gameOverLevel_ = true;
    if (gameOverAnimator) gameOverAnimator->setBool("game over", true);
    playOnce(audioGameover);
    analytics(e).customEvent(
        "GameOver Nivel Extra",
        {{"nivel", platform::saturatingAdd(prefs(e).getInt(keys::memoryPuzzleLevel), 1)}});
}

void MemoryGame::openLevelUI() {
    setShown(startLevelUI.get(), true);
    engine().time().setTimeScale(0);
    engine().log().info("Open Level");
}

void MemoryGame::startLevel() {
    engine::Engine& e = engine();
    setShown(startLevelUI.get(), false);
    e.time().setTimeScale(1);
    e.log().info("Start Level");
    analytics(e).customEvent(
        "Iniciar Nivel Extra",
        {{"nivel", platform::saturatingAdd(prefs(e).getInt(keys::memoryPuzzleLevel), 1)}});
}

void MemoryGame::newGame() {
    engine().loadScene(engine().activeSceneName());
}

void MemoryGame::quit() {
    platform::PrefStore& store = prefs(engine());
    if (useLevels && gameOverLevel_) {
        store.setTogether({{keys::memoryPuzzleLevel, 0}, {keys::memoryPuzzleScore, 0}});
    }
    engine().loadScene(scenes::inicio);
}

void MemoryGame::cambiarSonidoJuego() {
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    store.setString(keys::sonido, store.getString(keys::sonido) == "on" ? "off" : "on");
    e.log().info("Nuevo Sonido: " + store.getString(keys::sonido));
    sonido_ = store.getString(keys::sonido);
    if (botonSound)
        if (auto* icon = botonSound->object().getComponent<engine::Image>())
            icon->picture = e.picture("iconosonido_" + store.getString(keys::sonido));
}

}  // namespace pairs
