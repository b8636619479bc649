#include "sudoku/solving_moves.h"

#include <string>

#include "sudoku/sudoku.h"

namespace pairs {
namespace {

std::optional<SolvingMove> nextMove(engine::Engine& engine) {
    Sudoku* game = engine.findObjectOfType<Sudoku>();
    // Once the covers have faded off the board.
    if (!game || game->fade || game->cells.empty()) return std::nullopt;
    const sudoku::Grid& board = game->board();
    for (size_t i = 0; i < game->cells.size() && i < board.solution.size(); ++i) {
        const pairs::cell& c = game->cells[i];
        // The label is what the board shows.
        const std::string digit = std::to_string(board.solution[i]);
        if (c.clue || !c.label || board.solution[i] == 0 || c.label->text == digit) continue;
        // Board cells are named after their place in reading order.
        engine::Object* cell = engine.find(std::to_string(i));
        engine::Object* chip = engine.find("chip" + digit);
        if (!chip || !cell) return std::nullopt;
        // The chip flies back to the tray before it can be taken again.
        return dragOnto(*chip, *cell, 20);
    }
    return std::nullopt;
}

}  // namespace

Solver sudokuSolver() {
    return {.nextMove = nextMove, .milestones = {{"sudokus solved", "Sudoku solved in "}}};
}

}  // namespace pairs
