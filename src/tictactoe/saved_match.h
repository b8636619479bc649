#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tictactoe/match.h"
#include "tictactoe/opponent.h"

namespace pairs::tictactoe {

// An open game as the store keeps it between scenes and runs.
struct SavedMatch {
    Mode mode = Mode::twoPlayers;
    Match match;
};

// "mode|first|cells|seconds", e.g. "3|2|102000000|4.5": the mode's number, who moved first, the
// nine cells in reading order and the clock.
std::string encodeMatch(Mode mode, const Match& match);

// The game that text holds, if it is one the players could have reached and still open.
std::optional<SavedMatch> decodeMatch(std::string_view text);

}  // namespace pairs::tictactoe
