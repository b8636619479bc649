// The round on the board: turned tiles reported to the round, the clock shown and the round's
// end.
#include <cmath>

#include "game/click.h"
#include "game/labels.h"
#include "game/pref_keys.h"
#include "game/services.h"
#include "memory/clock_text.h"
#include "memory/memory_game.h"
#include "memory/memory_tile.h"
#include "platform/prefs/saturating.h"

namespace pairs {
namespace {

engine::Animator* animatorOf(engine::Object* tile) {
    return tile ? tile->getComponent<engine::Animator>() : nullptr;
}

// A missing tile or animator is skipped, so checkTiles() can pass either reference without testing
// it first.
void setParameter(engine::Object* tile, const char* parameter, bool value) {
    if (auto* animator = animatorOf(tile)) animator->setBool(parameter, value);
}

}  // namespace

void MemoryGame::tileFlipped(engine::Object& tile) {
    round_.tileReported();
    playOnce(audioCarta);
    engine::Object* waiting = flippedTile_.get();
    // `flippedTile_` holds at most one unpaired tile. It is emptied as soon as a check starts, so
    // a third tile turned during a pair's wait begins a new pair. A waiting tile that is already
    // due to be destroyed does not count, and the new tile takes its place.
    if (waiting && !waiting->destroyPending()) {
        startRoutine(checkTiles(engine::ObjectRef(tile), flippedTile_));
        flippedTile_ = {};
    } else {
        flippedTile_ = engine::ObjectRef(tile);
    }
}

engine::Routine MemoryGame::checkTiles(engine::ObjectRef first, engine::ObjectRef second) {
    auto pairOf = [](const engine::ObjectRef& tile) {
        MemoryTile* t = tile ? tile->getComponent<MemoryTile>() : nullptr;
        return t ? t->pairIndex : -1;
    };
    // A match lowers the number of pairs left right here, before the wait; the points follow only
    // when the tiles are removed.
    if (round_.check(pairOf(first), pairOf(second))) {
        setParameter(first.get(), "remove tile", true);
        setParameter(second.get(), "remove tile", true);
        playOnce(audioWelldone);
        // GameOverLevel() may destroy the cells during this wait, so both references are tested
        // again after it.
        co_await engine::wait(1);
        if (first) engine().destroy(*first);
        if (second) engine().destroy(*second);
        if (round_.pairRemoved()) showScore();
    } else {
        setParameter(first.get(), "image visible", false);
        setParameter(second.get(), "image visible", false);
        playOnce(audioMiss);
    }
    // The over() test keeps done() from running twice, or after the time ran out during the wait.
    if (round_.pairsLeft() == 0 && !round_.over()) done();
}

void MemoryGame::update() {
    if (rect_ && rect_->rect().size() != laidOutIn_) layOutBoard();
    if (round_.clockRunning()) clockFrame();
    const engine::Input& input = engine().input();
    // When both happen in one frame, the back key wins over the lost focus.
    if (input.backKeyDown()) {
        leave();
    } else if (input.focusLost()) {
        pause();
    }
}

double MemoryGame::wakeUpIn() const {
    if (!round_.clockRunning() || engine().time().timeScale() == 0) return engine::kNever;
    if (!useLevels) return 0;
    const float left = round_.secondsLeft();
    // With 12.25 s left the label next changes in 0.25 s; at exactly 12 s the answer is 0, which
    // asks for a frame at once.
    const double toNextSecond = left - std::floor(left);
    return toNextSecond > 0 ? toNextSecond : 0;
}

void MemoryGame::clockFrame() {
    round_.runClock(engine().time().deltaTime());
    if (!useLevels) {
        setText(timerLabel.get(), fixedClockText(round_.secondsPlayed()));
        return;
    }
    // Tested after runClock(), so the frame that uses up the time goes straight to the loss and
    // shows no zero or negative count.
    if (round_.timeIsUp()) {
        timeIsUp();
    } else {
        setText(timerLabel.get(), countdownText(round_.secondsLeft()));
        warnOfTime();
    }
}

void MemoryGame::warnOfTime() {
    if (!timerLabel) return;
    const float left = round_.secondsLeft();
    const bool warning = left <= kWarningSeconds;
    timerLabel->color = warning ? warningColor : clockColor_;
    // A beat of 0.5 gives a scale of 1.09, and a beat of 0 the normal size.
    const float grow = 1 + 0.18f * countdownBeat(left);
    timerLabel->rectTransform().scale = {grow, grow, 1};
    const int32_t whole = static_cast<int32_t>(std::floor(left));
    // From 4.7 s down to 4.0 s the floor stays 4, so that second ticks once. Some time is still
    // left whenever this runs, so the starting value -1 matches no second.
    if (warning && whole != lastTick_) {
        lastTick_ = whole;
        playOnce(audioTick);
    }
}

// Runs once per loss: GameOverLevel() stops the clock, and update() calls clockFrame() only while
// it runs.
void MemoryGame::timeIsUp() {
    setText(tituloGameOver.get(), txtGameOver_);
    setText(txtTime.get(), txtTimeUp_);
    setText(descendantLabel(botonPlayAgain ? &botonPlayAgain->object() : nullptr), txtPlayAgain_);
    const int32_t restartScore = prefs(engine()).getInt(keys::memoryPuzzleScore);
    // A video keeps the level's points: with none scored it would only replay the level.
    if (botonRewardedAd && round_.score() != restartScore) {
        onClick(*botonRewardedAd, *this, &MemoryGame::ShowRewardedVideo);
        botonRewardedAd->object().setActive(true);
    }
    if (timerLabel) timerLabel->rectTransform().scale = {1, 1, 1};
    if (resultCard) resultCard->showLoss(round_.score(), restartScore);
    GameOverLevel();
}

void MemoryGame::done() {
    // Comes first so that the clock stands still behind an interstitial and over() is already true
    // for any other checkTiles() still waiting.
    round_.end();
    if (useLevels) setShown(botonRewardedAd ? &botonRewardedAd->object() : nullptr, false);

    engine::Engine& e = engine();
    // The store still holds the index of the level being played, since settle() has not run yet.
    // Index 1, level 2, gives 2 % 2 = 0 and allows the advert; index 0 gives 1 and goes straight
    // to the result. Fixed levels ignore this remainder.
    const int32_t remain = platform::saturatingAdd(prefs(e).getInt(keys::memoryPuzzleLevel), 1) % 2;
    e.log().info("Remain: " + std::to_string(remain));
    if (!interstitial_ || !interstitial_->isLoaded()) {
        GameOver();
    } else if (!useLevels) {
        // GameOver() is not called on this path; the result waits for HandleOnAdClosed().
        interstitial_->show();
        e.log().info("Mostrar Interstitial");
    } else if (remain == 0) {
        interstitial_->show();
        e.log().info("Show Interstitial");
    } else {
        GameOver();
    }
}

}  // namespace pairs
