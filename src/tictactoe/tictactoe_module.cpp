/*
 * Describes tic-tac-toe to the rest of the program as one Module: its scene builder, its puzzle
 * entry with a progress line, and its solver. The progress line is worked out from the store
 * alone, so it needs no running board.
 */
#include "tictactoe/tictactoe_module.h"

#include "tictactoe/solving_moves.h"
#include "tictactoe/tally.h"
#include "tictactoe/tictactoe_names.h"
#include "tictactoe/tictactoe_scene.h"
#include "tictactoe/tictactoe_texts.h"

namespace pairs {
namespace {

// "Perfect: 3 won · 1 lost · 2 drawn": the tally of the mode last played, once it has a game.
std::string progress(platform::PrefStore& store, std::string_view code) {
    // The same fallback as on the board: a number outside the modes means two players, so both
    // read the same tally.
    const int32_t m = store.getInt(tictactoe::kModeKey);
    const auto mode = m >= 0 && m < tictactoe::kModeCount ? static_cast<tictactoe::Mode>(m)
                                                          : tictactoe::Mode::twoPlayers;
    const tictactoe::Tally tally = tictactoe::readTally(store, mode);
    // The counts are never negative, as readTally() raises them to 0, so a zero sum means that no
    // game has ended in this mode.
    if (tally.wins + tally.losses + tally.draws == 0) return "";
    return std::string(tictactoe::modeName(mode).in(code)) + ": " +
           tictactoe::tallyText(mode, tally, code);
}

}  // namespace

Module tictactoeModule() {
    static const Localized kName{"Tic-tac-toe", "Tres en raya", "Morpion",
                                 "Tic-Tac-Toe", "Tris",         "Jogo da velha"};
    return {.name = "tictactoe",
            .scenes = {{tictactoe::kScene, buildTicTacToeScene}},
            .puzzle = PuzzleEntry{kName, "icon_tictactoe", tictactoe::kScene, progress},
            .solver = ticTacToeSolver()};
}

}  // namespace pairs
