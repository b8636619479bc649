/*
 * Chooses the computer's move, from a random free cell up to a full search of the game. The search
 * tries each free cell on a shared board, scores the position from the other side's view and takes
 * the mark back. Equal choices are collected in a list and one is drawn at random.
 */
#include "tictactoe/opponent.h"

#include <algorithm>
#include <limits>

namespace pairs::tictactoe {
namespace {

int other(int player) {
    return player == 1 ? 2 : 1;
}

// The result `player` can force with `player` to move: 10 − moves made for a win, the
// negative for a loss, 0 for a draw.
int value(Cells& cells, int player, int made) {
    // A win on the fifth mark scores 5 and one on the seventh 3, so quicker wins rank higher and
    // later losses hurt less.
    if (const std::optional<Line> line = firstCompleteLine(cells))
        return cells[static_cast<size_t>((*line)[0])] == player ? 10 - made : made - 10;
    if (full(cells)) return 0;
    int best = std::numeric_limits<int>::min();
    for (int cell : freeCells(cells)) {
        cells[static_cast<size_t>(cell)] = player;
        // The result is the other player's, so its sign is flipped. The mark must be removed
        // afterwards, because all levels of the search share the board.
        best = std::max(best, -value(cells, other(player), made + 1));
        cells[static_cast<size_t>(cell)] = 0;
    }
    return best;
}

// The list must not be empty, and the index relies on range leaving out its upper end.
int pick(const std::vector<int>& cells, engine::Random& random) {
    return cells[static_cast<size_t>(random.range(0, static_cast<int32_t>(cells.size())))];
}

}  // namespace

std::vector<int> freeCells(const Cells& cells) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        if (cells[static_cast<size_t>(i)] == 0) out.push_back(i);
    return out;
}

std::optional<int> winningCell(const Cells& cells, int player) {
    for (int cell : freeCells(cells)) {
        Cells next = cells;
        next[static_cast<size_t>(cell)] = player;
        const std::optional<Line> line = firstCompleteLine(next);
        // The owner is checked because the board may already hold a line of the other player.
        if (line && next[static_cast<size_t>((*line)[0])] == player) return cell;
    }
    return std::nullopt;
}

std::vector<int> perfectMoves(const Cells& cells, int player) {
    if (firstCompleteLine(cells) || full(cells)) return {};
    const int made = static_cast<int>(cells.size() - freeCells(cells).size());
    Cells board = cells;
    std::vector<int> best;
    int bestValue = std::numeric_limits<int>::min();
    for (int cell : freeCells(cells)) {
        board[static_cast<size_t>(cell)] = player;
        const int v = -value(board, other(player), made + 1);
        board[static_cast<size_t>(cell)] = 0;
        // A better value drops the moves kept so far, while an equal one joins them.
        if (v > bestValue) {
            bestValue = v;
            best.clear();
        }
        if (v == bestValue) best.push_back(cell);
    }
    return best;
}

int computerMove(Mode mode, const Cells& cells, int player, engine::Random& random) {
    switch (mode) {
        case Mode::perfect:
            return pick(perfectMoves(cells, player), random);
        case Mode::medium:
            // Winning comes before blocking, as a win ends the game at once.
            if (const std::optional<int> win = winningCell(cells, player)) return *win;
            if (const std::optional<int> block = winningCell(cells, other(player))) return *block;
            return pick(freeCells(cells), random);
        case Mode::easy:
        case Mode::twoPlayers:
            break;
    }
    return pick(freeCells(cells), random);
}

}  // namespace pairs::tictactoe
