/*
 * Supplies the solver that plays the board by tapping: each call reads the match afresh and taps
 * the lowest free cell, until there is an outcome.
 */
#include "tictactoe/solving_moves.h"

#include <string>

#include "tictactoe/tictactoe.h"

namespace pairs {
namespace {

std::optional<SolvingMove> nextMove(engine::Engine& engine) {
    TacTacToe* game = engine.findObjectOfType<TacTacToe>();
    if (!game || game->match().outcome()) return std::nullopt;
    const tictactoe::Cells& cells = game->match().cells();
    for (size_t at = 0; at < cells.size(); ++at) {
        if (cells[at] != 0) continue;
        // Cells are named after their place as they are dealt.
        for (const auto& cell : game->object().children())
            if (cell->name() == std::to_string(at) && cell->activeInHierarchy())
                return tapOn(*cell, 6);
        // The lowest free cell is not active on the board yet, so no tap is offered; later cells
        // are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

Solver ticTacToeSolver() {
    return {.nextMove = nextMove, .milestones = {{"tic-tac-toe games decided", "Tic-tac-toe: "}}};
}

}  // namespace pairs
