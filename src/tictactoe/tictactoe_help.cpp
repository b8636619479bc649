/*
 * Provides the tic-tac-toe help: three lines of text in each language and a small sample board.
 * help() hands picture() over as a function, so the board is drawn only when that is called with
 * an area.
 */
#include "tictactoe/tictactoe_help.h"

#include "game/palette.h"
#include "game/ui_kit.h"

namespace pairs::tictactoe {
namespace {

using engine::Color;

// One text per language, in the order English, Spanish, French, German, Italian, Portuguese, each
// with three lines parted by line breaks.
constexpr Localized kLines{
    "Take turns putting your mark in an empty cell.\n"
    "Three in a row, across, down or corner to corner, wins.\n"
    "Play a friend on this device, or the computer.",
    "Por turnos, pon tu marca en una casilla vacía.\n"
    "Tres en raya, en fila, en columna o en diagonal, gana.\n"
    "Juega con un amigo en este dispositivo o contra la máquina.",
    "Chacun son tour, pose ta marque dans une case vide.\n"
    "Trois alignés, en ligne, en colonne ou en diagonale, et c’est gagné.\n"
    "Joue avec un ami sur cet appareil, ou contre l’ordinateur.",
    "Setzt abwechselnd euer Zeichen in ein freies Feld.\n"
    "Drei in einer Reihe, waagrecht, senkrecht oder schräg, gewinnen.\n"
    "Spiel zu zweit an diesem Gerät oder gegen den Computer.",
    "A turno, metti il tuo segno in una casella vuota.\n"
    "Tre in fila, in orizzontale, in verticale o in diagonale, vincono.\n"
    "Gioca con un amico su questo dispositivo o contro il computer.",
    "Cada um na sua vez, coloque sua marca numa casa vazia.\n"
    "Três em linha, na horizontal, vertical ou diagonal, vencem.\n"
    "Jogue com um amigo neste aparelho ou contra o computador."};

// Crosses on the diagonal that won, rings that did not.
void picture(engine::Engine& e, engine::Object& area) {
    constexpr float kCell = 88, kStep = 96;
    // Nine characters in reading order, a space for an empty cell: the rows are "XO ", "OX " and "
    // OX".
    const char* marks = "XO OX  OX";
    for (int i = 0; i < 9; ++i) {
        const ui::Vec2 at = helpCellAt(i, kStep);
        // True for 0, 4 and 8, the falling diagonal, where the string above has its crosses; a
        // change to one needs a change to the other.
        const bool won = i % 4 == 0;
        ui::Object& cell =
            ui::plate(e, area, "Cell", ui::kCentre, at, {kCell, kCell},
                      won ? Color::rgba8(255, 238, 180) : Color::rgba8(236, 242, 252), 16)
                .object();
        // Empty cells keep their plate and get no mark.
        if (marks[i] == ' ') continue;
        const bool cross = marks[i] == 'X';
        // A mark of 60 centred on a plate of 88 leaves 14 on each side.
        ui::image(e, cell, "Mark", cross ? "ttt_x" : "ttt_o", ui::kCentre, {}, {60, 60},
                  cross ? Color::rgba8(30, 100, 210) : Color::rgba8(210, 50, 60))
            .raycastTarget = false;
    }
}

}  // namespace

HowToPlay help() {
    return {"Tic Tac Toe Help Seen", kLines, picture};
}

}  // namespace pairs::tictactoe
