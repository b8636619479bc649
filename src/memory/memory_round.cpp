/*
 * Keeps one round's counters and flags and decides its outcome without touching tiles, scene or
 * store. A factory prepares the round for its mode, deal() sets the pairs, and the first reported
 * tile starts the clock; until then runClock() does nothing. A match lowers the count in check()
 * but scores only in pairRemoved(). end() or lose() stops the clock, and settle() works out a
 * completed round's result.
 */
#include "memory/memory_round.h"

#include "memory/level_table.h"
#include "platform/prefs/saturating.h"

namespace pairs {

MemoryRound MemoryRound::fixedLevel(float bestTime) {
    MemoryRound round;
    round.tiempoRecord_ = bestTime;
    return round;
}

MemoryRound MemoryRound::extraLevel(ExtraRun run, float timeLimit, int32_t bestScore) {
    MemoryRound round;
    round.extra_ = true;
    round.run_ = run;
    round.puntosRecord_ = bestScore;
    // The stored index counts from 0, so index 0 is level number 1.
    round.nivelExtra_ = platform::saturatingAdd(run.level, 1);
    round.puntos_ = run.score;
    round.timeExtra_ = timeLimit;
    return round;
}

void MemoryRound::deal(int32_t pairs) {
    pairsLeft_ = pairs;
}

void MemoryRound::tileReported() {
    timer_ = true;
}

bool MemoryRound::check(int32_t firstPair, int32_t secondPair) {
    if (firstPair != secondPair) return false;
    --pairsLeft_;
    return true;
}

bool MemoryRound::pairRemoved() {
    if (!extra_ || gameOver_) return false;
    puntos_ = platform::saturatingAdd(puntos_, pairPoints());
    ++pairsScored_;
    return true;
}

void MemoryRound::runClock(float seconds) {
    if (!timer_) return;
    if (extra_) {
        timeExtra_ -= seconds;
    } else {
        time_ += seconds;
    }
}

void MemoryRound::end() {
    gameOver_ = true;
    timer_ = false;
}

void MemoryRound::lose() {
    timer_ = false;
    gameOver_ = true;
    gameOverLevel_ = true;
}

std::optional<RoundEnd> MemoryRound::settle() {
    if (settled_) return std::nullopt;
    settled_ = true;
    RoundEnd result;
    if (!extra_) {
        // Only a strictly better time replaces the record.
        result.firstRecord = tiempoRecord_ <= 0;
        result.newRecord = result.firstRecord || time_ < tiempoRecord_;
        return result;
    }
    // The bonus is added before the record is tested, so spare seconds can decide it: with a best
    // of 500, a score of 480 and a bonus of 30 make 510, a new record.
    result.bonus = levelBonus(timeExtra_);
    puntos_ = platform::saturatingAdd(puntos_, result.bonus);
    result.pairs = pairsScored_;
    result.perPair = pairPoints();
    result.score = puntos_;
    // With no record stored any score is one; else only a strictly higher score.
    result.newRecord = puntosRecord_ < 1 || puntosRecord_ < puntos_;
    result.next = {platform::saturatingAdd(run_.level, 1), puntos_};
    return result;
}

ExtraRun MemoryRound::replayKeepingScore() {
    gameOverLevel_ = false;
    // Turns the level number back into the stored index: level 3 is index 2.
    return {nivelExtra_ - 1, puntos_};
}

}  // namespace pairs
