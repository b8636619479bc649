#pragma once

#include <optional>

#include "tictactoe/lines.h"

namespace pairs::tictactoe {

// How a game ended: winner 1 or 2 with the line that won, or 0 for a draw (no line).
struct Outcome {
    int winner = 0;
    std::optional<Line> line;
};

// One game between two players: whose turn it is, the board, the clock and the end. Either
// player may move first; once the game is decided the board takes no more moves.
class Match {
public:
    explicit Match(bool player1First = true)
        : player1Turn_(player1First), player1First_(player1First) {}

    // An open game as it was left: the marks must be ones the players could have made taking
    // turns from `player1First`, with no line complete and a board not full; none otherwise.
    static std::optional<Match> resumed(const Cells& cells, bool player1First, float time);

    bool player1First() const { return player1First_; }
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
    bool player1First_ = true;
    bool clockRunning_ = false;
    float time_ = 0;
    std::optional<Outcome> outcome_;
};

}  // namespace pairs::tictactoe
