/*
 * Keeps the counts of wins, losses and draws in the preference store, under one key for each pair
 * of mode and result.
 */
#include "tictactoe/tally.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "tictactoe/match.h"
#include "tictactoe/tictactoe_names.h"

namespace pairs::tictactoe {
namespace {

// Indexed by Mode and part of the stored keys: a changed word would leave the old counts unread.
constexpr std::array<const char*, kModeCount> kModeNames{"two players", "easy", "medium",
                                                         "perfect"};

}  // namespace

std::string tallyKey(Mode mode, std::string_view what) {
    return std::string("Tic Tac Toe ") + kModeNames[static_cast<size_t>(mode)] + " " +
           std::string(what);
}

Tally readTally(platform::PrefStore& store, Mode mode) {
    auto read = [&](std::string_view what) {
        // A negative stored count reads as 0.
        return std::max(0, static_cast<int>(store.getInt(tallyKey(mode, what))));
    };
    return {read("wins"), read("losses"), read("draws")};
}

void recordEnd(platform::PrefStore& store, Mode mode, const Match& match) {
    if (!match.outcome()) return;
    const int winner = match.outcome()->winner;
    const char* what = winner == 1 ? "wins" : winner == 2 ? "losses" : "draws";
    const std::string key = tallyKey(mode, what);
    const int32_t count = store.getInt(key);
    // A negative count restarts at 1 and a full one stays at INT32_MAX instead of overflowing. The
    // open game goes in the same change, so it cannot be both counted and resumed.
    store.setTogether({{key, count < 0 ? 1 : count + (count < INT32_MAX ? 1 : 0)},
                       {kGameKey, std::string_view{}},
                       {kLastStarterKey, int32_t{match.player1First() ? 1 : 2}}});
}

}  // namespace pairs::tictactoe
