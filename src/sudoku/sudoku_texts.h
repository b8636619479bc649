#pragma once

#include <string>

#include "game/language.h"

// The sudoku screen's own words in the six languages.
namespace pairs::sudoku {

inline const Localized kTitle{"Sudoku", "Sudoku", "Sudoku", "Sudoku", "Sudoku", "Sudoku"};
inline const Localized kLoading{"Making your puzzle…",           "Preparando tu sudoku…",
                                "Préparation de la grille…",     "Dein Rätsel entsteht …",
                                "Sto preparando il tuo sudoku…", "Preparando seu sudoku…"};
inline const Localized kTrayHint{
    "Drag a number onto a cell, or tap a number and then a cell",
    "Arrastra un número a una casilla, o toca un número y luego una casilla",
    "Glisse un chiffre sur une case, ou touche un chiffre puis une case",
    "Zieh eine Zahl auf ein Feld oder tipp erst die Zahl, dann das Feld",
    "Trascina un numero su una casella, o tocca un numero e poi una casella",
    "Arraste um número para uma casa, ou toque em um número e depois em uma casa"};
inline const Localized kMaxClues{"Max clues",     "Pistas máx.", "Indices max.",
                                 "Max. Vorgaben", "Indizi max.", "Pistas máx."};
inline const Localized kNewPuzzle{"New puzzle",   "Nuevo", "Nouvelle grille",
                                  "Neues Rätsel", "Nuovo", "Novo"};
inline const Localized kShowSolution{"Solution", "Solución",  "Solution",
                                     "Lösung",   "Soluzione", "Solução"};
inline const Localized kSolved{"Solved!", "¡Resuelto!", "Résolu\u202f!",
                               "Gelöst!", "Risolto!",   "Resolvido!"};
inline const Localized kSolvedIn{"Time", "Tiempo", "Temps", "Zeit", "Tempo", "Tempo"};

// Minutes and seconds, both floored, on at least two digits: 75.4 gives "01:15".
std::string elapsedText(float seconds);

}  // namespace pairs::sudoku
