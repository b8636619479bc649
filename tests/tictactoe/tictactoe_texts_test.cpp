#include "tictactoe/tictactoe_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pairs::tictactoe {
namespace {

TEST(TicTacToeTexts, TheClockShowsMinutesUnpaddedAndSecondsOnTwoDigits) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0:00"},
        {7.0f, "0:07"},
        {59.99f, "0:59"},
        {std::nextafter(60.0f, 0.0f), "0:59"},
        {60.0f, "1:00"},
        {75.4f, "1:15"},
        {599.9f, "9:59"},
        {3600.0f, "60:00"},
        {std::nextafter(3600.0f, 0.0f), "59:59"},
        {6001.5f, "100:01"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(clockText(seconds), text) << seconds;
    EXPECT_EQ(timeLabelText(75.4f), "Time: 1:15");
}

TEST(TicTacToeTexts, ResultAndTurn) {
    EXPECT_EQ(resultText(1), "PLAYER 1 WINS");
    EXPECT_EQ(resultText(2), "PLAYER 2 WINS");
    EXPECT_EQ(resultText(0), "DRAW");
    EXPECT_EQ(turnText(false), "Player two's turn");
    EXPECT_EQ(turnText(true), "Player one's turn");
}

}  // namespace
}  // namespace pairs::tictactoe
