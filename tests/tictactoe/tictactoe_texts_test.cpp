/*
 * Checks the texts of the tic-tac-toe scene as plain functions, without opening a game. One table
 * covers the clock's rounding and carry, the other the turn, result and time texts for each
 * language code.
 */
#include "tictactoe/tictactoe_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pairs::tictactoe {
namespace {

TEST(TicTacToeTexts, TheClockShowsMinutesUnpaddedAndSecondsOnTwoDigits) {
    // Seconds are cut off, never rounded: the largest float below 60 still shows 0:59, where
    // rounding would give a full minute too early. 75.4 becomes 75 whole seconds, so one minute
    // and 15. Minutes do not carry into hours, so 3600 seconds read 60:00 and 6001.5 read 100:01.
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
    EXPECT_EQ(timeLabelText(75.4f, "en"), "Time: 1:15");
}

TEST(TicTacToeTexts, ResultAndTurnInEachLanguage) {
    struct Case {
        const char* language;
        const char* turn1;
        const char* turn2;
        const char* win1;
        const char* win2;
        const char* draw;
        const char* time;
    };
    // The unknown code "xx" expects the English texts, which fixes the fallback. French has a
    // narrow no-break space, U+202F, before the colon, so an ordinary space there fails.
    const Case cases[] = {
        {"en", "Player one's turn", "Player two's turn", "PLAYER 1 WINS", "PLAYER 2 WINS", "DRAW",
         "Time: 1:15"},
        {"es", "Turno del jugador 1", "Turno del jugador 2", "¡GANA EL JUGADOR 1!",
         "¡GANA EL JUGADOR 2!", "EMPATE", "Tiempo: 1:15"},
        {"fr", "Au tour du joueur 1", "Au tour du joueur 2", "LE JOUEUR 1 GAGNE",
         "LE JOUEUR 2 GAGNE", "MATCH NUL", "Temps\u202F: 1:15"},
        {"de", "Spieler 1 ist dran", "Spieler 2 ist dran", "SPIELER 1 GEWINNT", "SPIELER 2 GEWINNT",
         "UNENTSCHIEDEN", "Zeit: 1:15"},
        {"it", "Tocca al giocatore 1", "Tocca al giocatore 2", "VINCE IL GIOCATORE 1",
         "VINCE IL GIOCATORE 2", "PAREGGIO", "Tempo: 1:15"},
        {"pt", "Vez do jogador 1", "Vez do jogador 2", "JOGADOR 1 VENCEU", "JOGADOR 2 VENCEU",
         "EMPATE", "Tempo: 1:15"},
        {"xx", "Player one's turn", "Player two's turn", "PLAYER 1 WINS", "PLAYER 2 WINS", "DRAW",
         "Time: 1:15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The flag is true for player one's turn. Results are numbered by the winner, with 0 for a
        // draw.
        EXPECT_EQ(turnText(true, c.language), c.turn1);
        EXPECT_EQ(turnText(false, c.language), c.turn2);
        EXPECT_EQ(resultText(1, c.language), c.win1);
        EXPECT_EQ(resultText(2, c.language), c.win2);
        EXPECT_EQ(resultText(0, c.language), c.draw);
        EXPECT_EQ(timeLabelText(75.4f, c.language), c.time);
    }
}

}  // namespace
}  // namespace pairs::tictactoe
