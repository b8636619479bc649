#pragma once

#include <cstdint>
#include <string_view>

#include "game/confetti.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace pairs {

// A completed extra level's points, as the card shows them.
struct LevelPoints {
    int32_t pairs = 0;        // pairs removed in the level
    int32_t perPair = 0;      // points for each
    int32_t secondsLeft = 0;  // whole seconds left, each a point
    int32_t score = 0;        // the run's score with this level's points
    int32_t best = 0;         // the best score, this one included
};

// The details of the memory game's result card around what the controller itself shows there
// (title, result line, record banner, buttons): the level's name, the best time beside the
// time, an extra level's points part by part, what the video and a replay each give after a
// lost level, and a burst of confetti for a record. Its words follow the interface language.
class ResultCard : public engine::ComponentOf<ResultCard> {
public:
    engine::Ref<engine::Text> levelName;
    // Fixed levels: the captions over the time and over the best time, and the best time.
    engine::Ref<engine::Text> timeCaption, bestCaption, bestTime;
    // Extra mode, a completed level: the box of points and its lines.
    engine::ObjectRef pointsBox;
    engine::Ref<engine::Text> pairsLine, pairsPoints, secondsLine, secondsPoints, scoreLine,
        bestScoreLine;
    // Extra mode, a lost level: what the video gives, and what a replay gives.
    engine::Ref<engine::Text> keepHint, restartHint;
    engine::Ref<Confetti> confetti;

    // Sets the captions in the stored interface language.
    void start() override;

    // The level's name, in the level's colour.
    void setLevel(std::string_view name, engine::Color colour);
    // A fixed level: the best time, whether or not this round beat it.
    void showBest(std::string_view best);
    void showPoints(const LevelPoints& points);
    // A lost extra level: the score the video keeps and the one a replay starts with; the same
    // two leave both out.
    void showLoss(int32_t keptScore, int32_t restartScore);
    void celebrate();

private:
    void setCaptions();
    std::string idioma_;
    bool captioned_ = false;
};

}  // namespace pairs
