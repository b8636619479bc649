#include "tictactoe/tictactoe_texts.h"

#include <cmath>
#include <cstdint>

#include "game/language.h"

namespace pairs::tictactoe {
namespace {

const Localized kPlayerOnesTurn{"Player one's turn",  "Turno del jugador 1",  "Au tour du joueur 1",
                                "Spieler 1 ist dran", "Tocca al giocatore 1", "Vez do jogador 1"};
const Localized kPlayerTwosTurn{"Player two's turn",  "Turno del jugador 2",  "Au tour du joueur 2",
                                "Spieler 2 ist dran", "Tocca al giocatore 2", "Vez do jogador 2"};
// Around the winner's number.
const Localized kWinsBefore{"PLAYER ",  "¡GANA EL JUGADOR ",   "LE JOUEUR ",
                            "SPIELER ", "VINCE IL GIOCATORE ", "JOGADOR "};
const Localized kWinsAfter{" WINS", "!", " GAGNE", " GEWINNT", "", " VENCEU"};
const Localized kDraw{"DRAW", "EMPATE", "MATCH NUL", "UNENTSCHIEDEN", "PAREGGIO", "EMPATE"};
const Localized kTime{"Time: ", "Tiempo: ", "Temps\u202F: ", "Zeit: ", "Tempo: ", "Tempo: "};

}  // namespace

std::string turnText(bool player1Next, std::string_view language) {
    return (player1Next ? kPlayerOnesTurn : kPlayerTwosTurn).in(language);
}

std::string resultText(int winner, std::string_view language) {
    if (winner == 0) return kDraw.in(language);
    return kWinsBefore.in(language) + std::to_string(winner) + kWinsAfter.in(language);
}

std::string clockText(float seconds) {
    // In float, like the clock that feeds it.
    const float m = std::floor(seconds / 60.0f);
    const float s = std::floor(seconds - 60.0f * m);
    const std::string secs = std::to_string(static_cast<int64_t>(s));
    return std::to_string(static_cast<int64_t>(m)) + ":" + (secs.size() < 2 ? "0" : "") + secs;
}

std::string timeLabelText(float seconds, std::string_view language) {
    return kTime.in(language) + clockText(seconds);
}

}  // namespace pairs::tictactoe
