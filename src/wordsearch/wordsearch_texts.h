#pragma once

#include <string>

#include "game/language.h"

// The word-search screen's words in the six languages.
namespace pairs::wordsearch_texts {

// The level line: category name, this, the level number ("Animals - Level 3").
inline constexpr Localized levelPart{" - Level ", " - Nivel ",   " - Niveau ",
                                     " - Stufe ", " - Livello ", " - Nível "};
// A category entry: its name, this, the level played next, ")" ("Animals (lvl 3)").
inline constexpr Localized nextLevelPart{" (lvl ",   " (nivel ", " (niv. ",
                                         " (Stufe ", " (liv. ",  " (nível "};
inline constexpr Localized chooseCategory{"Choose a category",     "Elige una categoría",
                                          "Choisis une catégorie", "Wähle eine Kategorie",
                                          "Scegli una categoria",  "Escolha uma categoria"};
inline constexpr Localized wellDone{"Well done!",   "¡Bien hecho!", "Bien joué !",
                                    "Gut gemacht!", "Molto bene!",  "Muito bem!"};
inline constexpr Localized allFound{
    "You found every word.",        "Has encontrado todas las palabras.",
    "Tu as trouvé tous les mots.",  "Du hast alle Wörter gefunden.",
    "Hai trovato tutte le parole.", "Você encontrou todas as palavras."};
inline constexpr Localized next{"Next", "Siguiente", "Suivant", "Weiter", "Avanti", "Próximo"};
inline constexpr Localized categories{"Categories", "Categorías", "Catégories",
                                      "Kategorien", "Categorie",  "Categorias"};
inline constexpr Localized quit{"Quit", "Salir", "Quitter", "Beenden", "Esci", "Sair"};
inline constexpr Localized undo{"↶ Undo",       "↶ Deshacer", "↶ Annuler",
                                "↶ Rückgängig", "↶ Annulla",  "↶ Desfazer"};

// Before the entry of the category whose level is unfinished ("Continue: Animals (lvl 3)").
inline constexpr Localized continuePart{
    "Continue: ", "Continuar: ", "Reprendre : ", "Weiter: ", "Riprendi: ", "Continuar: "};
// The end panel: the level's time, then the best time of that level.
inline constexpr Localized timePart{"Time ", "Tiempo ", "Temps ", "Zeit ", "Tempo ", "Tempo "};
inline constexpr Localized bestPart{" · best ",     " · récord ", " · record ",
                                    " · Bestzeit ", " · record ", " · recorde "};
inline constexpr Localized hint{"Hint", "Pista", "Indice", "Tipp", "Aiuto", "Dica"};
// The Puzzles card, after the levels solved.
inline constexpr Localized categoriesCompleted{
    " · categories completed: ", " · categorías completadas: ", " · catégories terminées : ",
    " · Kategorien geschafft: ", " · categorie completate: ",   " · categorias completas: "};

// A clock's minutes and seconds: "1:05".
inline std::string clockText(float seconds) {
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    const int s = whole % 60;
    return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace pairs::wordsearch_texts
