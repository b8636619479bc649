// The round on the board: the deal, turned tiles reported to the round, the clock shown and the
// round's end.
#include <cmath>
#include <cstdio>
#include <optional>

#include "game/labels.h"
#include "game/pref_keys.h"
#include "game/services.h"
#include "memory/clock_text.h"
#include "memory/level_table.h"
#include "memory/memory_game.h"
#include "memory/memory_tile.h"
#include "platform/prefs/saturating.h"

namespace pairs {
namespace {

std::string colorText(engine::Color c) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return buffer;
}

engine::Animator* animatorOf(engine::Object* tile) {
    return tile ? tile->getComponent<engine::Animator>() : nullptr;
}

void setParameter(engine::Object* tile, const char* parameter, bool value) {
    if (auto* animator = animatorOf(tile)) animator->setBool(parameter, value);
}

}  // namespace

std::vector<engine::Picture> MemoryGame::getRandomSprites(int32_t pairs) {
    std::vector<engine::Picture> chosen;
    for (int32_t i = 0; i < pairs && !images.empty(); ++i) {
        const int32_t at = engine().random().range(0, static_cast<int32_t>(images.size()));
        chosen.push_back(images[at]);
        images.erase(images.begin() + at);
    }
    return chosen;
}

engine::Routine MemoryGame::loadGrid() {
    engine::Engine& e = engine();
    const int32_t cellAmount = x * y;
    const int32_t pairs = cellAmount / 2;
    if (!cell) {
        e.log().error("No cell template");
        co_return;
    }
    if (static_cast<int32_t>(images.size()) < pairs) {
        e.log().error("Not enough images");
        co_return;
    }
    const std::vector<engine::Picture> faces = getRandomSprites(pairs);

    std::optional<engine::Color> tint;
    engine::Picture back;
    if (useLevels) {
        tint = engine::Color::rgba8(kExtraTileTint.r, kExtraTileTint.g, kExtraTileTint.b,
                                    kExtraTileTint.a);
        back = e.picture(kExtraBackPicture);
    } else if (auto row = fixedLevel(nivel, 1.0f)) {
        tint = engine::Color::rgba8(row->tileTint.r, row->tileTint.g, row->tileTint.b,
                                    row->tileTint.a);
        back = e.picture(row->backPicture);
    }

    std::vector<engine::ObjectRef> undealt;
    for (int32_t p = 0; p < pairs; ++p) {
        for (int twice = 0; twice < 2; ++twice) {
            engine::Object& clone = e.instantiate(*cell, &object());
            engine::Object* tile = clone.child(0);
            if (tile) {
                auto* image = tile->getComponent<engine::Image>();
                if (tint && image) image->color = *tint;
                if (engine::Object* backSide = tile->child(0); tint && backSide)
                    if (auto* backImage = backSide->getComponent<engine::Image>())
                        backImage->picture = back;
                if (image) e.log().info(colorText(image->color));
                if (auto* memoryTile = tile->getComponent<MemoryTile>()) {
                    memoryTile->pairIndex = p;
                    memoryTile->memoryGame = *this;
                }
                // A found pair glows in the level's colour.
                if (engine::Object* glow = tile->findChild("Glow"); tint && glow)
                    if (auto* glowImage = glow->getComponent<engine::Image>())
                        glowImage->color = {tint->r, tint->g, tint->b, glowImage->color.a};
                if (engine::Object* face = tile->child(1))
                    if (auto* faceImage = face->getComponent<engine::Image>())
                        faceImage->picture = faces[p];
            }
            clone.setActive(false);
            undealt.emplace_back(clone);
        }
    }

    const float step = effectTime / static_cast<float>(cellAmount);
    // The faces in board order, logged once dealt, so that a bug report shows its board.
    std::string dealt = "Dealt:";
    for (int32_t i = 0; i < cellAmount && !undealt.empty(); ++i) {
        const int32_t at = e.random().range(0, static_cast<int32_t>(undealt.size()));
        if (engine::Object* tile = undealt[at].get()) {
            // Named after its place on the board, so scripts and reports can point at it.
            tile->setName(std::to_string(i));
            tile->setActive(true);
            tile->setAsLastSibling();
            engine::Object* face = tile->child(0) ? tile->child(0)->child(1) : nullptr;
            auto* faceImage = face ? face->getComponent<engine::Image>() : nullptr;
            dealt += " " + (faceImage ? faceImage->picture.texture : std::string("?"));
        }
        undealt.erase(undealt.begin() + at);
        co_await engine::wait(step);
    }
    e.log().info(dealt);
}

void MemoryGame::tileFlipped(engine::Object& tile) {
    round_.tileReported();
    playOnce(audioCarta);
    engine::Object* waiting = flippedTile_.get();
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
    if (round_.check(pairOf(first), pairOf(second))) {
        setParameter(first.get(), "remove tile", true);
        setParameter(second.get(), "remove tile", true);
        playOnce(audioWelldone);
        co_await engine::wait(1);
        if (first) engine().destroy(*first);
        if (second) engine().destroy(*second);
        if (round_.pairRemoved()) showScore();
    } else {
        setParameter(first.get(), "image visible", false);
        setParameter(second.get(), "image visible", false);
        playOnce(audioMiss);
    }
    if (round_.pairsLeft() == 0 && !round_.over()) done();
}

void MemoryGame::update() {
    if (round_.clockRunning()) clockFrame();
    if (engine().input().backKeyDown()) quit();
}

double MemoryGame::wakeUpIn() const {
    if (!round_.clockRunning()) return engine::kNever;
    if (!useLevels) return 0;
    const float left = round_.secondsLeft();
    const double toNextSecond = left - std::floor(left);
    return toNextSecond > 0 ? toNextSecond : 0;
}

void MemoryGame::clockFrame() {
    round_.runClock(engine().time().deltaTime());
    if (!useLevels) {
        setText(timerLabel.get(), fixedClockText(round_.secondsPlayed()));
        return;
    }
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
    const float grow = 1 + 0.18f * countdownBeat(left);
    timerLabel->rectTransform().scale = {grow, grow, 1};
    const int32_t whole = static_cast<int32_t>(std::floor(left));
    if (warning && whole != lastTick_) {
        lastTick_ = whole;
        playOnce(audioTick);
    }
}

void MemoryGame::timeIsUp() {
    setText(tituloGameOver.get(), txtGameOver_);
    setText(txtTime.get(), txtTimeUp_);
    setText(descendantLabel(botonPlayAgain ? &botonPlayAgain->object() : nullptr), txtPlayAgain_);
    if (botonRewardedAd) {
        botonRewardedAd->addListener([this] { ShowRewardedVideo(); });
        botonRewardedAd->object().setActive(true);
    }
    if (timerLabel) timerLabel->rectTransform().scale = {1, 1, 1};
    if (resultCard)
        resultCard->showLoss(round_.score(), prefs(engine()).getInt(keys::memoryPuzzleScore));
    GameOverLevel();
}

void MemoryGame::done() {
    round_.end();
    if (useLevels) setShown(botonRewardedAd ? &botonRewardedAd->object() : nullptr, false);

    engine::Engine& e = engine();
    const int32_t remain = platform::saturatingAdd(prefs(e).getInt(keys::memoryPuzzleLevel), 1) % 2;
    e.log().info("Remain: " + std::to_string(remain));
    if (!interstitial_ || !interstitial_->isLoaded()) {
        GameOver();
    } else if (!useLevels) {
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
