/*
 * Supplies the how-to-play page of the sudoku: help() bundles the key that remembers it was seen,
 * the lines in six languages and the function that draws the picture. The picture is built from
 * plates and labels when that function is called with an area to fill.
 */
#include "sudoku/sudoku_help.h"

#include <string>

#include "game/palette.h"
#include "game/ui_kit.h"
#include "sudoku/sudoku_names.h"

namespace pairs::sudoku {
namespace {

using engine::Color;

// The order is English, Spanish, French, German, Italian, Portuguese, with three lines each.
// No-break spaces hold "3 × 3" together, and a narrow one keeps the French semicolon on the line
// of its word.
constexpr Localized kLines{
    "Fill each row, column and 3\u00a0×\u00a03 box with 1 to 9.\n"
    "Drag a number onto a cell, or tap it and then cells.\n"
    "Notes keep your guesses; Hint shows the next step.",
    "Llena cada fila, columna y caja de 3\u00a0×\u00a03 con el 1 al 9.\n"
    "Arrastra un número a una casilla, o tócalo y luego las casillas.\n"
    "Las notas guardan tus ideas; la pista te da el siguiente paso.",
    "Remplis chaque ligne, colonne et carré 3\u00a0×\u00a03 avec 1 à 9.\n"
    "Glisse un chiffre sur une case, ou touche-le puis les cases.\n"
    "Les notes gardent tes idées\u202f; l’indice montre l’étape suivante.",
    "Füll jede Zeile, Spalte und jedes 3\u00a0×\u00a03-Feld mit 1 bis 9.\n"
    "Zieh eine Zahl auf ein Feld oder tipp sie an und dann die Felder.\n"
    "Notizen merken sich deine Ideen, der Tipp zeigt den nächsten Schritt.",
    "Riempi ogni riga, colonna e riquadro 3\u00a0×\u00a03 con i numeri da 1 a 9.\n"
    "Trascina un numero su una casella, o toccalo e poi le caselle.\n"
    "Le note tengono i tuoi tentativi; l’aiuto mostra il passo successivo.",
    "Preencha cada linha, coluna e quadro 3\u00a0×\u00a03 com 1 a 9.\n"
    "Arraste um número para uma casa, ou toque nele e depois nas casas.\n"
    "As notas guardam seus palpites; a dica mostra o próximo passo."};

void picture(engine::Engine& e, engine::Object& area) {
    constexpr float kCell = 84, kStep = 90;
    // One character for each cell in reading order, a space for an empty one. Index 4, the centre,
    // lacks the 5 that the chip carries; index 2 is merely empty.
    const char* digits = "12 4 6789";
    // Three cells of 84 at steps of 90 span 264, which leaves a margin of 8 on each side of the
    // 280 box.
    ui::Object& box = ui::plate(e, area, "Box", {0.5f, 0.5f}, {-150, 0}, {280, 280},
                                Color::rgba8(176, 188, 214), 20)
                          .object();
    for (int i = 0; i < 9; ++i) {
        const ui::Vec2 at = helpCellAt(i, kStep);
        const bool empty = digits[i] == ' ';
        ui::Object& cell = ui::plate(e, box, "Cell", ui::kCentre, at, {kCell, kCell},
                                     i == 4 ? Color::rgba8(255, 224, 130) : Color{1, 1, 1, 1}, 12)
                               .object();
        if (!empty)
            ui::label(cell, "Digit", std::string(1, digits[i]), ui::kCentre, {}, {kCell, kCell}, 56,
                      Color::rgba8(40, 30, 80))
                .bold = true;
    }
    // The arrow stands between the box on the left and the chip on the right, pointing from the
    // chip towards the box.
    ui::label(area, "Arrow", "←", ui::kCentre, {80, 0}, {120, 100}, 80, ui::kInk).bold = true;
    ui::Object& chip =
        ui::plate(e, area, "Chip", ui::kCentre, {220, 0}, {120, 120}, ui::kPurple, 30).object();
    ui::caption(chip, "5", 72);
}

}  // namespace

HowToPlay help() {
    return {std::string(kHelpSeenKey), kLines, picture};
}

}  // namespace pairs::sudoku
