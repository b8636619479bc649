#pragma once

#include <string>

#include "platform/prefs/pref_store.h"
#include "tictactoe/match.h"
#include "tictactoe/opponent.h"

namespace pairs::tictactoe {

// The games of one mode so far. Against the computer: the player's wins and losses; between
// two players: player one's wins and player two's.
struct Tally {
    int wins = 0;
    int losses = 0;
    int draws = 0;
};

// "Tic Tac Toe perfect wins" and so on: `what` is "wins", "losses" or "draws".
std::string tallyKey(Mode mode, std::string_view what);

Tally readTally(platform::PrefStore& store, Mode mode);

// Counts the game that `match` decided in the tally of `mode`, forgets the open game and
// remembers who began it, all in one change of the store.
void recordEnd(platform::PrefStore& store, Mode mode, const Match& match);

}  // namespace pairs::tictactoe
