/*
 * Reads the sliding scene and names one input at a time: a press on the next button once the
 * picture is complete, otherwise the first step of a freshly solved board. No plan is kept between
 * calls, so each move follows from the board as it stands.
 */
#include "sliding/solving_moves.h"

#include <vector>

#include "sliding/board_solver.h"
#include "sliding/sliding_puzzle.h"

namespace pairs {
namespace {

std::optional<SolvingMove> slide(const SlidingPuzzle& game) {
    const sliding::SlidingBoard& board = *game.board();
    std::vector<int> pieceAt(static_cast<size_t>(board.slotCount()), -1);
    int empty = -1;
    for (int slot = 0; slot < board.slotCount(); ++slot) {
        if (auto piece = board.pieceAt(slot)) {
            pieceAt[static_cast<size_t>(slot)] = *piece;
        } else {
            empty = slot;
        }
    }
    std::vector<int> moves;
    if (empty < 0 || !sliding::solveBoard(board.side(), pieceAt, &moves) || moves.empty())
        return std::nullopt;
    const auto slotObject = [&](int slot) -> engine::Object* {
        if (slot < 0 || slot >= static_cast<int>(game.baseTiles.size())) return nullptr;
        return game.baseTiles[static_cast<size_t>(slot)].get();
    };
    // A move is the slot of the piece to shift, and only the first one is played; its target is
    // the slot that is empty now.
    engine::Object *from = slotObject(moves.front()), *to = slotObject(empty);
    if (!from || !to) return std::nullopt;
    return game.slide ? dragOnto(*from, *to, 12) : tapOn(*from, 12);
}

std::optional<SolvingMove> nextMove(engine::Engine& engine) {
    SlidingPuzzle* game = engine.findObjectOfType<SlidingPuzzle>();
    if (!game || !game->board()) return std::nullopt;
    if (game->complete()) {
        if (engine::Object* next = pressable(engine, "nextButton")) return tapOn(*next, 60);
        return std::nullopt;
    }
    // A tile that is missing or inactive holds back the move, so no input is given until all of
    // them are showing.
    for (const tile& piece : game->tiles)
        if (!piece.mainTile || !piece.mainTile->activeInHierarchy()) return std::nullopt;
    return slide(*game);
}

}  // namespace

Solver slidingSolver() {
    return {.nextMove = nextMove,
            .milestones = {{"sliding pictures completed", "Sliding puzzle: picture "}}};
}

}  // namespace pairs
