// The end of a round in either mode, the extra mode's start overlay, leaving and replaying,
// and the in-game sound button.
#include "game/labels.h"
#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "memory/clock_text.h"
#include "memory/memory_game.h"
#include "platform/prefs/saturating.h"

namespace pairs {

// Runs from done() when no interstitial is shown, otherwise once the advert is closed. settle()
// gives a result only the first time, so a repeated call returns before it can count the game,
// store progress or send the event again.
void MemoryGame::GameOver() {
    const std::optional<RoundEnd> end = round_.settle();
    if (!end) return;
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    if (gameOverAnimator) gameOverAnimator->setBool("game over", true);
    playOnce(audioGameover);
    // The new count is built from the copy in `numpartidas_`, not from the store. A negative copy
    // leaves the counter alone, and the addition stops at the largest value instead of wrapping.
    if (numpartidas_ >= 0) {
        store.setInt(keys::numpartidas, platform::saturatingAdd(numpartidas_, 1));
        e.log().info("NumPartidas: " + std::to_string(store.getInt(keys::numpartidas)));
    }
    if (useLevels) {
        storeExtraResult(*end);
    } else {
        storeFixedResult(*end);
    }
    // Has to follow the storing above: the card reads the best score or time back from the store,
    // so it shows a record that was just set.
    showResultDetails(*end);
}

// The record keeps the level's number, counted from 1, while the run keeps an index counted from
// 0. Completing index 2 sends 3 in the event and stores 3 as the run's level, which is the index
// of level number 4.
void MemoryGame::storeExtraResult(const RoundEnd& end) {
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    // settle() has already added the time bonus to the score, so the label is brought up to date
    // here.
    showScore();
    if (end.newRecord) {
        store.setTogether(
            {{keys::scorearcade, end.score}, {keys::levelarcade, round_.levelNumber()}});
        e.log().info("Nuevo Record Puntos: " + std::to_string(end.score));
        e.log().info("Nuevo Record Level: " + std::to_string(round_.levelNumber()));
        setShown(tituloRecord ? &tituloRecord->object() : nullptr, true);
    }
    analytics(e).customEvent("Nivel Extra Completado", {{"nivel", round_.levelNumber()}});
    setText(txtTime.get(), txtLevelCompleted_);
    // The run advances: the next load of this scene plays the next level with this score.
    store.setTogether(
        {{keys::memoryPuzzleLevel, end.next.level}, {keys::memoryPuzzleScore, end.next.score}});
}

void MemoryGame::storeFixedResult(const RoundEnd& end) {
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    const float time = round_.secondsPlayed();
    // Reusing the label's text makes the stored record and the result line agree with the last
    // clock the player saw; without a label the text is built from the seconds.
    const std::string clock = timerLabel ? timerLabel->text : fixedClockText(time);
    if (end.newRecord) {
        // The seconds serve the comparison and the text serves the display, so both are written in
        // one step to stay a matching pair.
        store.setTogether({{keys::time(nivel), time}, {keys::txttime(nivel), clock}});
        const char* prefix = end.firstRecord ? "Tiempo Record: " : "Nuevo Record: ";
        e.log().info(prefix + floatText(time));
        e.log().info(prefix + clock);
        setShown(tituloRecord ? &tituloRecord->object() : nullptr, true);
    }
    analytics(e).customEvent("Nivel Completado", {{"nivel", nivel}});
    setText(txtTime.get(), clock);
}

void MemoryGame::showResultDetails(const RoundEnd& end) {
    // A round can end in the middle of a count-down beat, which would leave the label enlarged.
    if (timerLabel) timerLabel->rectTransform().scale = {1, 1, 1};
    if (end.newRecord) playOnce(audioRecord);
    if (!resultCard) return;
    platform::PrefStore& store = prefs(engine());
    if (useLevels) {
        LevelPoints points;
        points.perPair = end.perPair;
        points.secondsLeft = end.bonus;
        points.pairs = end.pairs;
        points.score = end.score;
        points.best = store.getInt(keys::scorearcade);
        resultCard->showPoints(points);
    } else {
        resultCard->showBest(store.getString(keys::txttime(nivel)));
        // Levels 1 to 3 have a successor; on level 4 the button is hidden.
        if (botonNextLevel) setShown(&botonNextLevel->object(), nivel >= 1 && nivel < 4);
    }
    if (end.newRecord) resultCard->celebrate();
}

// settle() is not called for a loss, so no record is stored and the stored run stays as it was
// when the level began. A checkTiles() routine may still be waiting on two of the destroyed cells,
// which is why it tests its references again.
void MemoryGame::GameOverLevel() {
    engine::Engine& e = engine();
    for (engine::Object* dealt : e.findAllWithTag("cell")) e.destroy(*dealt);
    round_.lose();
    if (gameOverAnimator) gameOverAnimator->setBool("game over", true);
    playOnce(audioGameover);
    // A lost level has not moved the stored index on, so adding 1 gives the number of the level
    // just played: index 0 is reported as level 1.
    analytics(e).customEvent(
        "GameOver Nivel Extra",
        {{"nivel", platform::saturatingAdd(prefs(e).getInt(keys::memoryPuzzleLevel), 1)}});
}

void MemoryGame::openLevelUI() {
    setShown(startLevelUI.get(), true);
    // startLevel() has to set the scale back to 1, or the game stays held.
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

void MemoryGame::nextLevel() {
    if (nivel < 1 || nivel >= 4) return;
    // Stored before the reload, because the new scene takes its level from the store.
    prefs(engine()).setInt(keys::nivel, nivel + 1);
    engine().loadScene(engine().activeSceneName());
}

// Which extra level comes up depends on the stored run: storeExtraResult() has already moved it on
// after a win, while a loss leaves it unchanged.
void MemoryGame::newGame() {
    engine().loadScene(engine().activeSceneName());
}

void MemoryGame::quit() {
    // The time the question held goes on in the next scene.
    if (leaveDialog) leaveDialog->close();
    platform::PrefStore& store = prefs(engine());
    // Leaving in the middle of an extra level keeps the stored run, without the points scored
    // since the level began; only a loss sets it back to index 0 and score 0.
    if (round_.leavingEndsRun()) {
        store.setTogether({{keys::memoryPuzzleLevel, 0}, {keys::memoryPuzzleScore, 0}});
    }
    engine().loadScene(scenes::inicio);
}

void MemoryGame::leave() {
    if (header && header->closeHelp()) return;
    if (leaveDialog && leaveDialog->isOpen()) {
        leaveDialog->close();
        return;
    }
    // Noted before the notice is closed, because the choice below still depends on it.
    const bool paused = pauseDialog && pauseDialog->isOpen();
    if (paused) pauseDialog->close();
    // The clock runs from the first turned tile to the round's end, so leaving before or after
    // that goes straight to the menu.
    if (leaveDialog && (paused || round_.clockRunning())) {
        leaveDialog->open();
    } else {
        quit();
    }
}

void MemoryGame::pause() {
    // The notice opens neither before the first tile, nor after the end, nor on top of the
    // question about leaving.
    if (!round_.clockRunning() || !pauseDialog || (leaveDialog && leaveDialog->isOpen())) return;
    pauseDialog->open();
    engine().log().info("Pause");
}

void MemoryGame::resume() {
    if (pauseDialog) pauseDialog->close();
}

void MemoryGame::cambiarSonidoJuego() {
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    // Any stored value other than "on" switches the sound on.
    store.setString(keys::sonido, store.getString(keys::sonido) == "on" ? "off" : "on");
    e.log().info("Nuevo Sonido: " + store.getString(keys::sonido));
    sonido_ = store.getString(keys::sonido);
    if (botonSound)
        if (auto* icon = botonSound->object().getComponent<engine::Image>())
            icon->picture = e.picture("iconosonido_" + store.getString(keys::sonido));
}

}  // namespace pairs
