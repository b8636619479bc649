#include "tictactoe/tictactoe_texts.h"

#include <array>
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

namespace {

const std::array<Localized, kModeCount> kModeNames{{
    {"2 players", "A dos", "2 joueurs", "2 Spieler", "In due", "A dois"},
    {"Easy", "Fácil", "Facile", "Leicht", "Facile", "Fácil"},
    {"Medium", "Medio", "Moyen", "Mittel", "Medio", "Médio"},
    {"Perfect", "Perfecto", "Parfait", "Perfekt", "Perfetto", "Perfeito"},
}};

const Localized kYouWin{"YOU WIN",     "¡GANAS TÚ!", "TU AS GAGNÉ",
                        "DU GEWINNST", "HAI VINTO",  "VOCÊ VENCEU"};
const Localized kComputerWins{"THE COMPUTER WINS",    "GANA EL ORDENADOR", "L’ORDINATEUR GAGNE",
                              "DER COMPUTER GEWINNT", "VINCE IL COMPUTER", "O COMPUTADOR VENCEU"};
const Localized kWon{"won", "ganadas", "gagnées", "gewonnen", "vinte", "vitórias"};
const Localized kLost{"lost", "perdidas", "perdues", "verloren", "perse", "derrotas"};
const Localized kDrawn{"drawn", "empates", "nulles", "unentschieden", "pareggi", "empates"};
const Localized kDraws{"draws", "empates", "nulles", "unentschieden", "pareggi", "empates"};

}  // namespace

const Localized kYourTurn{"Your turn",    "Tu turno",   "À toi",
                          "Du bist dran", "Tocca a te", "Sua vez"};
const Localized kComputersTurn{"The computer's turn",     "Turno del ordenador",
                               "Au tour de l’ordinateur", "Der Computer ist dran",
                               "Tocca al computer",       "Vez do computador"};

const Localized& modeName(Mode mode) {
    return kModeNames[static_cast<size_t>(mode)];
}

std::string resultAgainstComputer(int winner, std::string_view code) {
    if (winner == 1) return kYouWin.in(code);
    if (winner == 2) return kComputerWins.in(code);
    return resultText(0, code);
}

std::string tallyText(Mode mode, const Tally& tally, std::string_view code) {
    const std::string dot = " · ";
    if (mode == Mode::twoPlayers)
        return "X " + std::to_string(tally.wins) + dot + "O " + std::to_string(tally.losses) + dot +
               kDraws.in(code) + " " + std::to_string(tally.draws);
    return std::to_string(tally.wins) + " " + kWon.in(code) + dot + std::to_string(tally.losses) +
           " " + kLost.in(code) + dot + std::to_string(tally.draws) + " " + kDrawn.in(code);
}

}  // namespace pairs::tictactoe
