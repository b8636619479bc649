/*
 * Runs one game from its first mark, or from a saved position, to a win or draw. Each accepted
 * move starts the clock, marks the cell, passes the turn and then looks for an end, which stops
 * the clock and blocks further moves.
 */
#include "tictactoe/match.h"

#include <algorithm>
#include <cmath>

namespace pairs::tictactoe {

std::optional<Match> Match::resumed(const Cells& cells, bool player1First, float time) {
    if (std::any_of(cells.begin(), cells.end(), [](int32_t c) { return c < 0 || c > 2; }))
        return std::nullopt;
    if (!std::isfinite(time) || time < 0 || firstCompleteLine(cells) || full(cells))
        return std::nullopt;
    const auto ones = std::count(cells.begin(), cells.end(), 1);
    const auto twos = std::count(cells.begin(), cells.end(), 2);
    const auto first = player1First ? ones : twos;
    const auto second = player1First ? twos : ones;
    // Whoever began is level or one mark ahead: 3 against 2 passes, 2 against 3 does not. Level
    // counts give the turn back to the beginner.
    if (first != second && first != second + 1) return std::nullopt;
    Match match(player1First);
    match.cells_ = cells;
    // The first player moves again once the second has answered.
    match.player1Turn_ = (first == second) == player1First;
    match.clockRunning_ = ones + twos > 0;
    match.time_ = time;
    return match;
}

bool Match::place(int cell) {
    if (outcome_ || cell < 0 || cell >= static_cast<int>(cells_.size())) return false;
    int32_t& state = cells_[static_cast<size_t>(cell)];
    if (state != 0) return false;
    clockRunning_ = true;
    state = player1Turn_ ? 1 : 2;
    player1Turn_ = !player1Turn_;
    // Lines come before the full board, since the ninth mark can still win.
    if (const std::optional<Line> line = firstCompleteLine(cells_)) {
        outcome_ = Outcome{cells_[static_cast<size_t>((*line)[0])], line};
    } else if (full(cells_)) {
        outcome_ = Outcome{0, std::nullopt};
    }
    if (outcome_) clockRunning_ = false;
    return true;
}

void Match::tick(float seconds) {
    if (clockRunning_) time_ += seconds;
}

}  // namespace pairs::tictactoe
