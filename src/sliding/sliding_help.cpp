/*
 * Supplies the sliding puzzle's help: three lines of text in six languages and a function that
 * draws a small example. The drawing shows eight numbered plates with an arrow in the gap, an
 * equals sign and the whole picture. help only packs these together; nothing is drawn until
 * picture is called with an area.
 */
#include "sliding/sliding_help.h"

#include <string>

#include "game/palette.h"
#include "game/ui_kit.h"
#include "sliding/sliding_names.h"

namespace pairs::sliding {
namespace {

using engine::Color;

// The texts stand in the order English, Spanish, French, German, Italian, Portuguese, as the names
// in the module do; one out of place would show up in the wrong language.
constexpr Localized kLines{
    "Tap a piece in the gap’s row or column to slide it.\n"
    "Or drag a piece, or use the arrow keys.\n"
    "Rebuild the picture in as few moves as you can.",
    "Toca una pieza de la fila o columna del hueco para deslizarla.\n"
    "También puedes arrastrarla o usar las flechas.\n"
    "Rehaz la imagen con los menos movimientos posibles.",
    "Touche une pièce sur la ligne ou la colonne du trou pour la glisser.\n"
    "Tu peux aussi la tirer ou utiliser les flèches.\n"
    "Refais l’image en le moins de coups possible.",
    "Tipp ein Teil in der Zeile oder Spalte der Lücke an, um es zu schieben.\n"
    "Du kannst es auch ziehen oder die Pfeiltasten nehmen.\n"
    "Setz das Bild mit so wenigen Zügen wie möglich zusammen.",
    "Tocca un pezzo nella riga o colonna dello spazio vuoto per spostarlo.\n"
    "Puoi anche trascinarlo o usare le frecce.\n"
    "Ricomponi l’immagine con meno mosse possibile.",
    "Toque numa peça da linha ou coluna do espaço para deslizá-la.\n"
    "Você também pode arrastá-la ou usar as setas.\n"
    "Monte a imagem de novo com o mínimo de movimentos."};

// Numbered pieces with the gap in the corner, and the picture they make.
void picture(engine::Engine& e, engine::Object& area) {
    // Plates of 86 set 92 apart leave 6 between them.
    constexpr float kPiece = 86, kStep = 92;
    const char* order = "12345678 ";
    for (int i = 0; i < 9; ++i) {
        if (order[i] == ' ') continue;
        const ui::Vec2 at = helpCellAt(i, kStep) + ui::Vec2{-170, 0};
        ui::Object& piece = ui::plate(e, area, "Piece", ui::kCentre, at, {kPiece, kPiece},
                                      Color{0.16f, 0.23f, 0.42f, 0.85f}, 16)
                                .object();
        ui::caption(piece, std::string(1, order[i]), 48);
    }
    // Sits one step right of and one below the point at -170 that the cells are shifted by, in the
    // corner the space in `order` leaves free.
    ui::label(area, "Arrow", "→", ui::kCentre, {-170 + kStep, -kStep}, {kPiece, kPiece}, 60,
              ui::kOrange)
        .bold = true;
    ui::label(area, "Equals", "=", ui::kCentre, {50, 0}, {80, 100}, 80, ui::kInk).bold = true;
    ui::image(e, area, "Whole", "puzzle_1", ui::kCentre, {210, 0}, {260, 260}).raycastTarget =
        false;
}

}  // namespace

HowToPlay help() {
    return {"Sliding Puzzle Help Seen", kLines, picture};
}

}  // namespace pairs::sliding
