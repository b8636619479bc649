#include "tictactoe/match.h"

namespace pairs::tictactoe {

bool Match::place(int cell) {
    if (outcome_ || cell < 0 || cell >= static_cast<int>(cells_.size())) return false;
    int32_t& state = cells_[static_cast<size_t>(cell)];
    if (state != 0) return false;
    clockRunning_ = true;
    state = player1Turn_ ? 1 : 2;
    player1Turn_ = !player1Turn_;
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
