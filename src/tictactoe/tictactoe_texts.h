#pragma once

#include <string>
#include <string_view>

// The tic-tac-toe screen's words in an interface language ("en", "es", "fr", "de", "it",
// "pt"; any other code is English).
namespace pairs::tictactoe {

// The turn label after a move: whose turn comes next ("Player two's turn").
std::string turnText(bool player1Next, std::string_view language);

// "PLAYER 1 WINS", "PLAYER 2 WINS", or "DRAW" for winner 0.
std::string resultText(int winner, std::string_view language);

// Whole minutes unpadded and whole seconds on two digits, both floored: 75.4 gives "1:15".
std::string clockText(float seconds);

// The game-time label at the end: "Time: " and the clock text.
std::string timeLabelText(float seconds, std::string_view language);

}  // namespace pairs::tictactoe
