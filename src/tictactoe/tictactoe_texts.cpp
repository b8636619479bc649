/*
 * Builds the strings the game shows: turn and result labels, the clock, mode names and the tally.
 * The functions keep no state; each picks from constant tables or joins numbers with words. Those
 * that take a language code look it up in a Localized entry, while turnText, resultText and
 * timeLabelText give English whatever the language.
 */
#include "tictactoe/tictactoe_texts.h"

#include <array>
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
    // Subtracting whole minutes leaves the rest: 75.4 gives m = 1 and s = floor(15.4) = 15.
    const float s = std::floor(seconds - 60.0f * m);
    const std::string secs = std::to_string(static_cast<int64_t>(s));
    // Minutes don't roll over into hours, so 3600 seconds gives "60:00"; a single-digit second
    // gets a leading zero, so 65 gives "1:05".
    return std::to_string(static_cast<int64_t>(m)) + ":" + (secs.size() < 2 ? "0" : "") + secs;
}

std::string timeLabelText(float seconds) {
    return "Time: " + clockText(seconds);
}

namespace {

// Indexed by the value of Mode, so the rows must stay in the order of its enumerators.
const std::array<Localized, kModeCount> kModeNames{{
    {"2 players", "2 jugadores", "2 joueurs", "2 Spieler", "2 giocatori", "2 jogadores"},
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
// Differs from kDrawn in the English word alone.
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
    // Any winner other than 1 or 2 counts as a draw, which reads "DRAW" whatever the code.
    return resultText(0);
}

std::string tallyText(Mode mode, const Tally& tally, std::string_view code) {
    const std::string dot = " · ";
    // Between two players the same tally is read by side: wins belong to X and losses to O.
    if (mode == Mode::twoPlayers)
        return "X " + std::to_string(tally.wins) + dot + "O " + std::to_string(tally.losses) + dot +
               kDraws.in(code) + " " + std::to_string(tally.draws);
    return std::to_string(tally.wins) + " " + kWon.in(code) + dot + std::to_string(tally.losses) +
           " " + kLost.in(code) + dot + std::to_string(tally.draws) + " " + kDrawn.in(code);
}

}  // namespace pairs::tictactoe
