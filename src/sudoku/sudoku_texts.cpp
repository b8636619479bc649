/*
 * Picks the shared text for a grade or a technique and formats a played time. The two lookups
 * return references to the constants in the header, so callers choose the language themselves with
 * in().
 */
#include "sudoku/sudoku_texts.h"

#include <cmath>

namespace pairs::sudoku {
namespace {

std::string twoDigits(long n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

const Localized& difficultyText(Difficulty d) {
    switch (d) {
        case Difficulty::medium:
            return kMedium;
        case Difficulty::hard:
            return kHard;
        // Easy leaves the switch for the final return, which also catches a value outside the
        // enumerators.
        case Difficulty::easy:
            break;
    }
    return kEasy;
}

const Localized& techniqueText(Technique t) {
    switch (t) {
        case Technique::hiddenSingle:
            return kHiddenSingle;
        case Technique::lockedCandidates:
            return kLockedCandidates;
        case Technique::nakedPair:
            return kNakedPair;
        case Technique::hiddenPair:
            return kHiddenPair;
        case Technique::nakedSingle:
            break;
    }
    return kNakedSingle;
}

std::string elapsedText(float seconds) {
    // Zero and negative times give "00:00".
    const long whole = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
    // Minutes never roll over into hours: 3725 seconds gives "62:05".
    return twoDigits(whole / 60) + ":" + twoDigits(whole % 60);
}

}  // namespace pairs::sudoku
