#pragma once

#include <string>

namespace pairs::tictactoe {

// The turn label after a move: whose turn comes next.
std::string turnText(bool player1Next);

// "PLAYER 1 WINS", "PLAYER 2 WINS", or "DRAW" for winner 0.
std::string resultText(int winner);

// Whole minutes unpadded and whole seconds on two digits, both floored: 75.4 gives "1:15".
std::string clockText(float seconds);

// The game-time label at the end: "Time: " and the clock text.
std::string timeLabelText(float seconds);

}  // namespace pairs::tictactoe
