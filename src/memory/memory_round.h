#pragma once

#include <cstdint>
#include <optional>

namespace pairs {

// An extra-mode run as the store keeps it between levels: the index of the level to play and
// the score reached before it.
struct ExtraRun {
    int32_t level = 0;
    int32_t score = 0;
};

// What a completed round decides, once.
struct RoundEnd {
    // The round beat the stored record: a fixed level's best time, the extra mode's best score.
    bool newRecord = false;
    // A fixed level had no best time before this round.
    bool firstRecord = false;
    // An extra level: its pairs, each worth `perPair`, the whole seconds left (each a point) and
    // the run's score with them.
    int32_t pairs = 0;
    int32_t perPair = 0;
    int32_t bonus = 0;
    int32_t score = 0;
    // An extra level: the run to store, the next level with this score.
    ExtraRun next;
};

// The rules of one memory round apart from its scene: the pairs left, the clock, an extra
// level's score, the end won or lost and what it decides (records, the run's progress). The
// controller reports what the tiles did and shows what the round says.
class MemoryRound {
public:
    // A fixed level's round, given the best time so far (0 for none); its clock counts up.
    static MemoryRound fixedLevel(float bestTime);
    // An extra level of the stored run, given its time limit and the best score so far (0 for
    // none); its clock counts down.
    static MemoryRound extraLevel(ExtraRun run, float timeLimit, int32_t bestScore);

    // The board is dealt with `pairs` to find.
    void deal(int32_t pairs);
    // A tile finished turning: the clock runs from the first one on.
    void tileReported();
    // Two reported tiles by their pair numbers: true when they match, which leaves one pair
    // fewer to find.
    bool check(int32_t firstPair, int32_t secondPair);
    // A found pair left the board. In an extra level that is not over yet it scores its points;
    // true when it did.
    bool pairRemoved();
    // `seconds` of game time pass on a running clock.
    void runClock(float seconds);
    // The last pair is gone: the clock stops and the round is over.
    void end();
    // An extra level's time ran out: the clock stops and the level is lost.
    void lose();
    // A completed round's records, bonus and progress, decided the first time it is asked
    // (the bonus joins the score then); none after that.
    std::optional<RoundEnd> settle();
    // A lost extra level, replayed after a finished video: the same level with the score reached
    // in it. Leaving no longer ends the run.
    ExtraRun replayKeepingScore();

    bool extra() const { return extra_; }
    int32_t pairsLeft() const { return pairsLeft_; }
    bool clockRunning() const { return timer_; }
    // Seconds played, on a fixed level.
    float secondsPlayed() const { return time_; }
    // Seconds left, on an extra level; 0 or less once the time is up.
    float secondsLeft() const { return timeExtra_; }
    bool timeIsUp() const { return extra_ && timeExtra_ <= 0; }
    bool over() const { return gameOver_; }
    bool lost() const { return gameOverLevel_; }
    // The run's score: stored at the level's start, with this level's points so far.
    int32_t score() const { return puntos_; }
    // The extra level's number, counted from 1.
    int32_t levelNumber() const { return nivelExtra_; }
    // Leaving an extra level that was lost on time ends the run.
    bool leavingEndsRun() const { return extra_ && gameOverLevel_; }

private:
    bool extra_ = false;
    float tiempoRecord_ = 0;
    int32_t puntosRecord_ = 0;
    ExtraRun run_;
    int32_t nivelExtra_ = 0;
    int32_t pairsLeft_ = 0;
    int32_t pairsScored_ = 0;
    bool timer_ = false;
    float time_ = 0;
    float timeExtra_ = 0;
    int32_t puntos_ = 0;
    bool gameOver_ = false;
    bool gameOverLevel_ = false;
    // A round is settled once, however often its end is reported; so an extra level's progress
    // is stored at most once per scene.
    bool settled_ = false;
};

}  // namespace pairs
