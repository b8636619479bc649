#pragma once

#include "game/language.h"

// The word-search screen's words in the six languages.
namespace pairs::wordsearch_texts {

// The level line: category name, this, the level number ("Animals - Level 3").
inline constexpr Localized levelPart{" - Level ", " - Nivel ",   " - Niveau ",
                                     " - Stufe ", " - Livello ", " - Nível "};
// A category entry: its name, this, the level played next, ")" ("Animals (lvl 3)").
inline constexpr Localized nextLevelPart{" (lvl ",   " (niv. ", " (niv. ",
                                         " (Stufe ", " (liv. ", " (nív. "};
inline constexpr Localized chooseCategory{"Choose a category",     "Elige una categoría",
                                          "Choisis une catégorie", "Wähle eine Kategorie",
                                          "Scegli una categoria",  "Escolha uma categoria"};
inline constexpr Localized wellDone{"Well done!",   "¡Bien hecho!", "Bien joué\u202F!",
                                    "Gut gemacht!", "Molto bene!",  "Muito bem!"};
inline constexpr Localized allFound{
    "You found every word.",        "Has encontrado todas las palabras.",
    "Tu as trouvé tous les mots.",  "Du hast alle Wörter gefunden.",
    "Hai trovato tutte le parole.", "Você encontrou todas as palavras."};
inline constexpr Localized next{"Next", "Siguiente", "Suivant", "Weiter", "Avanti", "Próximo"};
inline constexpr Localized categories{"Categories", "Categorías", "Catégories",
                                      "Kategorien", "Categorie",  "Categorias"};
// The way back to the Puzzles screen, named as its title names it.
inline constexpr Localized quit{"« Puzzles", "« Pasatiempos", "« Casse-têtes",
                                "« Rätsel",  "« Rompicapi",   "« Passatempos"};
inline constexpr Localized undo{"↶ Undo",       "↶ Deshacer", "↶ Annuler",
                                "↶ Rückgängig", "↶ Annulla",  "↶ Desfazer"};

}  // namespace pairs::wordsearch_texts
