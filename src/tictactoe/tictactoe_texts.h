#pragma once

#include <string>
#include <string_view>

#include "game/language.h"
#include "tictactoe/opponent.h"
#include "tictactoe/tally.h"

namespace pairs::tictactoe {

// The turn label after a move: whose turn comes next.
std::string turnText(bool player1Next);

// "PLAYER 1 WINS", "PLAYER 2 WINS", or "DRAW" for winner 0.
std::string resultText(int winner);

// Whole minutes unpadded and whole seconds on two digits, both floored: 75.4 gives "1:15".
std::string clockText(float seconds);

// The game-time label at the end: "Time: " and the clock text.
std::string timeLabelText(float seconds);

// The mode's button text: "2 players", "Easy", "Medium", "Perfect".
const Localized& modeName(Mode mode);

// Against the computer, the turn label: the player's turn or the computer's.
extern const Localized kYourTurn;
extern const Localized kComputersTurn;

// Against the computer, the result for winner 1 (the player) or 2 (the computer); a draw keeps
// resultText's.
std::string resultAgainstComputer(int winner, std::string_view code);

// The mode's games so far: "3 won · 1 lost · 2 drawn" against the computer, "X 3 · O 1 ·
// draws 2" between two players.
std::string tallyText(Mode mode, const Tally& tally, std::string_view code);

}  // namespace pairs::tictactoe
