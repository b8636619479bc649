/*
 * Fills the card's labels with translated words and the figures its callers pass in. Captions are
 * set once, by start() or by whichever of showBest, showPoints and showLoss runs first, and the
 * language read then serves the later texts too.
 */
#include "memory/result_card.h"

#include <string>

#include "game/labels.h"
#include "game/pref_keys.h"
#include "game/services.h"
#include "memory/memory_texts.h"

namespace pairs {
namespace {

// The text with its "#" replaced by the number.
std::string withNumber(std::string_view text, int32_t n) {
    std::string out(text);
    // Only the first "#" is replaced, and a text without one comes back unchanged.
    if (auto at = out.find('#'); at != std::string::npos) out.replace(at, 1, std::to_string(n));
    return out;
}

std::string plus(int32_t n) {
    return "+" + std::to_string(n);
}

}  // namespace

void ResultCard::start() {
    setCaptions();
}

void ResultCard::setCaptions() {
    // A show method may run before start(). Without this flag, a later start() would put the bare
    // captions back over the pairs and seconds lines that showPoints has extended.
    if (captioned_) return;
    captioned_ = true;
    namespace t = memory_texts;
    idioma_ = currentLanguage(engine());
    setText(timeCaption.get(), t::timeCaption.in(idioma_));
    setText(bestCaption.get(), t::best.in(idioma_));
    setText(pairsLine.get(), t::pairsFound.in(idioma_));
    setText(secondsLine.get(), t::secondsLeft.in(idioma_));
}

void ResultCard::setLevel(std::string_view name, engine::Color colour) {
    setText(levelName.get(), name);
    // Darkened, so that the light ones (the extra mode's cyan) read on the white card.
    if (levelName) levelName->color = {colour.r * 0.7f, colour.g * 0.7f, colour.b * 0.7f, 1};
    // An empty name hides the label.
    setShown(levelName ? &levelName->object() : nullptr, !name.empty());
}

void ResultCard::showBest(std::string_view best) {
    setCaptions();
    // A dash stands in when there is no best time yet.
    setText(bestTime.get(), best.empty() ? "-" : best);
}

void ResultCard::showPoints(const LevelPoints& p) {
    setCaptions();
    namespace t = memory_texts;
    setText(pairsLine.get(), std::string(t::pairsFound.in(idioma_)) + "  " +
                                 std::to_string(p.pairs) + " × " + std::to_string(p.perPair));
    // The product of the line beside it: 8 pairs at 10 points each read "8 × 10" and "+80".
    setText(pairsPoints.get(), plus(p.pairs * p.perPair));
    setText(secondsLine.get(),
            std::string(t::secondsLeft.in(idioma_)) + "  " + std::to_string(p.secondsLeft));
    setText(secondsPoints.get(), plus(p.secondsLeft));
    setText(scoreLine.get(), t::score.in(idioma_) + std::to_string(p.score));
    setText(bestScoreLine.get(), std::string(t::best.in(idioma_)) + " " + std::to_string(p.best));
    setShown(pointsBox.get(), true);
}

void ResultCard::showLoss(int32_t keptScore, int32_t restartScore) {
    setCaptions();
    namespace t = memory_texts;
    // The hints are filled in even when the two scores are equal; only their visibility depends on
    // the difference.
    setText(keepHint.get(), withNumber(t::keepScoreHint.in(idioma_), keptScore));
    setText(restartHint.get(), withNumber(t::restartHint.in(idioma_), restartScore));
    // With nothing scored in the level, the video would give what a replay gives.
    setShown(keepHint ? &keepHint->object() : nullptr, keptScore != restartScore);
    setShown(restartHint ? &restartHint->object() : nullptr, keptScore != restartScore);
}

void ResultCard::celebrate() {
    if (confetti) confetti->burst();
}

}  // namespace pairs
