/*
 * Supplies the word search's how-to-play content. help() draws nothing itself: it hands over the
 * seen key, the translated lines and picture as a function, to be called with an engine and an
 * area. picture then lays out a small letter grid with one word under a bar, and the same word
 * ticked beside it. The letters, the bar's place and the word's label are set separately, so
 * changing one means changing the others.
 */
#include "wordsearch/wordsearch_help.h"

#include <string>

#include "game/palette.h"
#include "game/ui_kit.h"
#include "wordsearch/wordsearch_names.h"

namespace pairs::wordsearch {
namespace {

using engine::Color;

// The texts go by position: English, Spanish, French, German, Italian, Portuguese, the same order
// as the module's name.
constexpr Localized kLines{
    "Pick a category, then find its words in the grid.\n"
    "Draw a line over a word, in any direction.\n"
    "Each word you find is ticked off the list.",
    "Elige una categoría y busca sus palabras en la sopa.\n"
    "Traza una línea sobre cada palabra, en cualquier dirección.\n"
    "Cada palabra que encuentras se marca en la lista.",
    "Choisis une catégorie, puis trouve ses mots dans la grille.\n"
    "Trace une ligne sur un mot, dans n’importe quel sens.\n"
    "Chaque mot trouvé est coché dans la liste.",
    "Wähle eine Kategorie und finde ihre Wörter im Gitter.\n"
    "Zieh eine Linie über ein Wort, in jede Richtung.\n"
    "Jedes gefundene Wort wird auf der Liste abgehakt.",
    "Scegli una categoria e trova le sue parole nella griglia.\n"
    "Traccia una linea sopra una parola, in qualsiasi direzione.\n"
    "Ogni parola trovata viene spuntata nella lista.",
    "Escolha uma categoria e encontre as palavras na grade.\n"
    "Trace uma linha sobre uma palavra, em qualquer direção.\n"
    "Cada palavra encontrada é marcada na lista."};

// A word every language spells alike, on the grid's second row.
void picture(engine::Engine& e, engine::Object& area) {
    constexpr float kStep = 70;
    // Read four to a row: BQOT, KIWI, RMAZ, ESUN.
    const char* letters = "BQOTKIWIRMAZESUN";
    ui::Object& grid =
        ui::plate(e, area, "Grid", ui::kCentre, {-110, 0}, {300, 300}, ui::kCard, 24).object();
    // Row 1 lies at (1.5 - 1) * 70 = 35, hence kStep / 2. The bar is made before the letters so
    // that they are drawn over it.
    ui::plate(e, grid, "Line", ui::kCentre, {0, kStep / 2}, {4 * kStep, 58},
              ui::withAlpha(ui::kPurple, 110), 29)
        .raycastTarget = false;
    for (int i = 0; i < 16; ++i) {
        // For i = 5 the column and row are both 1, giving x = -35 and y = 35; the 1.5 centres the
        // block on its plate.
        const ui::Vec2 at{(static_cast<float>(i % 4) - 1.5f) * kStep,
                          (1.5f - static_cast<float>(i / 4)) * kStep};
        ui::label(grid, "Letter", std::string(1, letters[i]), ui::kCentre, at, {kStep, kStep}, 48,
                  Color::rgba8(40, 44, 80))
            .bold = true;
    }
    ui::label(area, "Check", "✔", ui::kCentre, {140, 0}, {80, 80}, 60, Color::rgba8(46, 160, 67))
        .bold = true;
    ui::label(area, "Word", "KIWI", ui::kCentre, {240, 0}, {140, 80}, 44, ui::kInk).bold = true;
}

}  // namespace

HowToPlay help() {
    return {std::string(kHelpSeenKey), kLines, picture};
}

}  // namespace pairs::wordsearch
