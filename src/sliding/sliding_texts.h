#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/language.h"

// The sliding puzzle's texts in the six languages.
namespace pairs::sliding {

extern const Localized kRestart;
extern const Localized kNewShuffle;
// Over the board and on the Puzzles card once every picture is done.
extern const Localized kAllDone;
extern const Localized kPlayAgain;

// "Moves: 12", and " · Best: 30" once the picture was finished before.
std::string movesText(int moves, std::optional<int> best, std::string_view code);

// "Best: 30" under a picture, or "" when it was never finished.
std::string bestText(std::optional<int> best, std::string_view code);

}  // namespace pairs::sliding
