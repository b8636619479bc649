// The scene start of the memory game: level set-up of either mode, texts, sound, counters,
// adverts, the board's layout and the deal.
#include "memory/memory_game.h"

#include "game/cell_size.h"
#include "game/click.h"
#include "game/going_back.h"
#include "game/labels.h"
#include "game/level_names.h"
#include "game/pref_keys.h"
#include "game/services.h"
#include "memory/clock_text.h"
#include "memory/level_table.h"
#include "memory/memory_texts.h"
#include "platform/prefs/saturating.h"

namespace pairs {
namespace {

engine::Color colorOf(Rgba8 c) {
    return engine::Color::rgba8(c.r, c.g, c.b, c.a);
}

}  // namespace

// The order matters. The language and the level set-up come before setTexts, which reads idioma_,
// nivel and round_. The set-up also replaces round_ and may change x and y, so the layout,
// round_.deal and loadGrid have to follow it.
void MemoryGame::start() {
    engine::Engine& e = engine();
    grid_ = object().getComponent<engine::GridLayout>();
    rect_ = &rectTransform();
    const engine::Rect r = rect_->rect();
    // This is the aspect of the board's own element, not of the window; it decides between the
    // narrow and the wide board.
    const float aspect = boardAspect(r.width, r.height);
    e.log().info("Proporción: " + floatText(aspect));

    idioma_ = currentLanguage(e);
    if (useLevels) {
        setUpExtraLevel(aspect);
    } else {
        setUpFixedLevel(aspect);
    }
    setTexts();
    setUpSound();
    platform::PrefStore& store = prefs(e);
    // Minus one tells "nothing stored yet" apart from a stored zero.
    numpartidas_ = store.hasKey(keys::numpartidas) ? store.getInt(keys::numpartidas) : -1;

    RequestBanner();
    RequestInterstitial();
    rewardedVideo(e).addListener(this);

    if (timerLabel) clockColor_ = timerLabel->color;
    // Only logs; the set-up goes on, and the division below drops the spare cell, so 15 cells
    // count as 7 pairs.
    if ((x * y) % 2 != 0) e.log().error("Odd number of tiles");
    layOutBoard();
    round_.deal(x * y / 2);
    startRoutine(loadGrid());
    if (!useLevels) e.time().setTimeScale(1);
}

// Rebuilds the run from the stored level and score, which is how it survives a scene load:
// OnVideoFinish writes the same two keys and loads the scene again. The stored level is a table
// index, while the number shown to the player comes from round_.levelNumber().
void MemoryGame::setUpExtraLevel(float aspect) {
    namespace t = memory_texts;
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    const int32_t v = store.getInt(keys::memoryPuzzleLevel);
    e.log().info("Level: " + std::to_string(v));
    // Index 0 gives 2 by 3 at an aspect of 0.5 and 3 by 2 at 0.7, with 50 seconds either way.
    const ExtraLevel row = extraLevel(v, aspect);
    x = row.x;
    y = row.y;
    // This record is only logged, while the score record below also goes into the round.
    const int32_t nivelRecord =
        store.hasKey(keys::levelarcade) ? store.getInt(keys::levelarcade) : 0;
    const int32_t puntosRecord =
        store.hasKey(keys::scorearcade) ? store.getInt(keys::scorearcade) : 0;
    round_ = MemoryRound::extraLevel({v, store.getInt(keys::memoryPuzzleScore)}, row.timeLimit,
                                     puntosRecord);

    const std::string levelNumber = std::to_string(round_.levelNumber());
    if (engine::Object* badge = newGameButtonSmall.get()) {
        setText(firstChildLabel(badge), t::levelWord.in(idioma_) + levelNumber);
        // The badge only shows the level.
        if (auto* button = badge->getComponent<engine::Button>()) button->setEnabled(false);
    }
    setText(firstChildLabel(newGameButton.get()), t::nextLevelButton.in(idioma_));
    setText(firstChildLabel(botonStart ? &botonStart->object() : nullptr), t::play.in(idioma_));
    setText(levelLabel.get(), t::levelWord.in(idioma_) + levelNumber);
    setText(levelTxtLabel.get(), t::levelLine.in(idioma_) + levelNumber);
    // Has to be set before showScore, which puts it in front of the number.
    txtPuntos_ = t::score.in(idioma_);
    showScore();
    setText(timerLabel.get(), countdownText(round_.secondsLeft()));

    e.log().info("Nivel Record: " + std::to_string(nivelRecord));
    e.log().info("Puntos Record: " + std::to_string(puntosRecord));
    e.camera().backgroundColor = colorOf(kExtraCamera);
    openLevelUI();
}

// With no stored level, nivel, x, y and the camera colour keep the values they already had. A
// stored level outside 1 to 4 changes nivel but leaves the board and camera alone, while the line
// picture and the analytics event still use the number.
void MemoryGame::setUpFixedLevel(float aspect) {
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    if (store.hasKey(keys::nivel)) {
        nivel = store.getInt(keys::nivel);
        e.log().info("Nivel: " + std::to_string(nivel));
        if (auto row = fixedLevel(nivel, aspect)) {
            x = row->x;
            y = row->y;
            e.camera().backgroundColor = colorOf(row->camera);
        }
        if (linea) linea->picture = e.picture(linePicture(nivel));
        analytics(e).customEvent("Iniciar Nivel", {{"nivel", nivel}});
    }
    // Each level has its own record key, so nivel must be settled by now. A missing record is
    // passed on as 0.
    const std::string recordKey = keys::time(nivel);
    const float tiempoRecord = store.hasKey(recordKey) ? store.getFloat(recordKey) : 0;
    e.log().info("Record: " + floatText(tiempoRecord));
    round_ = MemoryRound::fixedLevel(tiempoRecord);
}

void MemoryGame::setTexts() {
    namespace t = memory_texts;
    // Passes null on for a button that is not set, instead of dereferencing it.
    auto buttonLabel = [](const engine::Ref<engine::Button>& button) {
        return descendantLabel(button ? &button->object() : nullptr);
    };
    setText(tituloRecord.get(), t::newRecord.in(idioma_));
    if (resultCard) {
        if (useLevels) {
            resultCard->setLevel(t::levelWord.in(idioma_) + std::to_string(round_.levelNumber()),
                                 colorOf(kExtraTileTint));
        } else if (nivel >= 1 && nivel <= 4) {
            // The range test above covers both the index nivel - 1 and the dereference, as
            // fixedLevel has a value for 1 to 4. The aspect does not affect the tint.
            resultCard->setLevel(kFixedLevelNames[nivel - 1].in(idioma_),
                                 colorOf(fixedLevel(nivel, 1.0f)->tileTint));
        } else {
            resultCard->setLevel("", {});
        }
    }
    setText(buttonLabel(botonNew), t::newButton.in(idioma_));
    setText(buttonLabel(botonNextLevel), t::nextLevel.in(idioma_));
    setText(buttonLabel(botonBack), kBackText.in(idioma_));
    setText(tituloGameOver.get(), t::wellDone.in(idioma_));
    if (useLevels) {
        setText(timerTxt.get(), t::timeLeft.in(idioma_));
        // In extra mode this button starts out with the next-level words, and the play-again words
        // are kept in a member; fixed mode puts them straight on the button.
        setText(buttonLabel(botonPlayAgain), t::nextLevel.in(idioma_));
        txtPlayAgain_ = t::playAgain.in(idioma_);
        txtGameOver_ = t::gameOver.in(idioma_);
        txtTimeUp_ = t::timeUp.in(idioma_);
        txtLevelCompleted_ = t::levelCompleted.in(idioma_);
        setText(buttonLabel(botonRewardedAd), t::watchVideo.in(idioma_));
    } else {
        setText(timerTxt.get(), t::timeCaption.in(idioma_));
        setText(buttonLabel(botonPlayAgain), t::playAgain.in(idioma_));
    }
}

void MemoryGame::setUpSound() {
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    // Kept in a member because playOnce tests this copy and does not read the store; a change of
    // the setting has to update both.
    sonido_ = store.hasKey(keys::sonido) ? store.getString(keys::sonido) : "on";
    e.log().info("Sonido: " + sonido_);
    if (botonSound) {
        onClick(*botonSound, *this, &MemoryGame::cambiarSonidoJuego);
        if (auto* icon = botonSound->object().getComponent<engine::Image>())
            icon->picture = e.picture("iconosonido_" + store.getString(keys::sonido));
    }
    e.log().info("Sonido: " + sonido_);
}

void MemoryGame::layOutBoard() {
    // Needs the grid and rectangle that start looks up, and a board of positive size; otherwise
    // the cells stay as they are.
    if (!grid_ || !rect_ || x <= 0 || y <= 0) return;
    // Written only when the guard has passed, so it is the size of the last rectangle the cells
    // were fitted to.
    laidOutIn_ = rect_->rect().size();
    if (center) {
        fitSquareCellsInside(*grid_, rect_->rect(), x, y);
    } else {
        fitSquareCells(*grid_, rect_->rect(), x, y, false);
    }
}

// Reads the score from the round on each call, so it must be called again after the score changes.
// The words in front come from setUpExtraLevel.
void MemoryGame::showScore() {
    setText(scoreLabel.get(), txtPuntos_ + std::to_string(round_.score()));
}

void MemoryGame::playOnce(const engine::Sound& clip) {
    // Only an exact "on" lets the clip through; every other stored value means silence.
    if (sonido_ != "on") return;
    if (audioSource) {
        audioSource->playOneShot(clip);
    } else {
        // Without an audio source of its own, the game plays the clip through the engine.
        engine().playOneShot(clip);
    }
}

}  // namespace pairs
