#include "tictactoe/tictactoe_texts.h"

#include <cmath>
#include <cstdint>

namespace pairs::tictactoe {

std::string turnText(bool player1Next) {
    return player1Next ? "Player one's turn" : "Player two's turn";
}

std::string resultText(int winner) {
    if (winner == 0) return "DRAW";
    return "PLAYER " + std::to_string(winner) + " WINS";
}

std::string clockText(float seconds) {
    // In float, like the clock that feeds it.
    const float m = std::floor(seconds / 60.0f);
    const float s = std::floor(seconds - 60.0f * m);
    const std::string secs = std::to_string(static_cast<int64_t>(s));
    return std::to_string(static_cast<int64_t>(m)) + ":" + (secs.size() < 2 ? "0" : "") + secs;
}

std::string timeLabelText(float seconds) {
    return "Time: " + clockText(seconds);
}

}  // namespace pairs::tictactoe
