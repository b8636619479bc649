#pragma once

#include <optional>

#include "tictactoe/lines.h"

namespace pairs::tictactoe {

// How a game ended: winner 1 or 2 with the line that won, or 0 for a draw (no line).
struct Outcome {
    int winner = 0;
    std::optional<Line> line;
};

// One game between two players on one device: whose turn it is, the board, the clock and the
// end. Player one moves first; once the game is decided the board takes no more moves.
class Match {
public:
    const Cells& cells() const { return cells_; }
    bool player1Turn() const { return player1Turn_; }
    // The clock runs from the first accepted move until the game is decided.
    bool clockRunning() const { return clockRunning_; }
    float time() const { return time_; }
    const std::optional<Outcome>& outcome() const { return outcome_; }

    // Marks `cell` for the player whose turn it is, passes the turn and checks the lines.
    // A taken cell, a cell off the board or a decided game refuse the move: false.
    bool place(int cell);

    // Adds a frame's duration to the clock while it runs.
    void tick(float seconds);

private:
    Cells cells_{};
    bool player1Turn_ = true;
    bool clockRunning_ = false;
    float time_ = 0;
    std::optional<Outcome> outcome_;
};

}  // namespace pairs::tictactoe
