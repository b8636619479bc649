/*
 * Holds the texts as one constant per phrase, each with its translations in a fixed order, and
 * declares the functions that choose among them or format a time. The scene takes most captions
 * directly from the constants, while code that has a grade or technique in hand goes through
 * difficultyText or techniqueText. Numbers, spaces and separators are joined on by the callers, so
 * the phrases carry none of their own at either end.
 */
#pragma once

#include <string>

#include "game/language.h"
#include "sudoku/grader.h"

// The sudoku screen's own words in the six languages.
namespace pairs::sudoku {

// The order is English, Spanish, French, German, Italian, Portuguese, and every entry below must
// keep it, since position alone ties a text to its language.
inline const Localized kTitle{"Sudoku", "Sudoku", "Sudoku", "Sudoku", "Sudoku", "Sudoku"};
inline const Localized kLoading{"Making your puzzle…",       "Preparando tu sudoku…",
                                "Préparation de la grille…", "Dein Rätsel entsteht …",
                                "Preparo il tuo sudoku…",    "Preparando o seu sudoku…"};
// Short enough to stay at a readable size across a phone's tray.
inline const Localized kTrayHint{"Drag or tap a number, then a cell",
                                 "Arrastra o toca un número y luego una casilla",
                                 "Glisse ou touche un chiffre, puis une case",
                                 "Zieh oder tipp eine Zahl, dann ein Feld",
                                 "Trascina o tocca un numero, poi una casella",
                                 "Arraste ou toque num número e depois numa casa"};
// Stands over the slider on one line, with wrapping off and the font held at its smallest size, so
// a longer translation has no room to shrink.
inline const Localized kMaxClues{"Max clues",     "Pistas máx.", "Indices max.",
                                 "Max. Vorgaben", "Indizi max.", "Pistas máx."};
// The widest button of its row: 370 units, less a margin of 16 on either side, leaves 338 for the
// longest translation, which does not wrap.
inline const Localized kNewPuzzle{"New puzzle",   "Nuevo", "Nouvelle grille",
                                  "Neues Rätsel", "Nuovo", "Novo"};
inline const Localized kShowSolution{"Solution", "Solución",  "Solution",
                                     "Lösung",   "Soluzione", "Solução"};
inline const Localized kSolved{"Solved!", "¡Resuelto!", "Résolu\u202f!",
                               "Gelöst!", "Risolto!",   "Resolvido!"};
// A label placed before the time, as in "Time 02:05"; celebrate() adds the space.
inline const Localized kSolvedIn{"Time", "Tiempo", "Temps", "Zeit", "Tempo", "Tempo"};

// The tool captions stay on one line. Notes has 210 units of width and hint only 180, margins
// included, so a new translation has to be short.
inline const Localized kNotes{"Notes", "Notas", "Notes", "Notizen", "Note", "Notas"};
inline const Localized kUndo{"Undo", "Deshacer", "Annuler", "Zurück", "Annulla", "Desfazer"};
inline const Localized kRedo{"Redo", "Rehacer", "Rétablir", "Erneut", "Ripeti", "Refazer"};
inline const Localized kHint{"Hint", "Pista", "Indice", "Tipp", "Aiuto", "Dica"};
// The three grade names serve twice: as captions of the grade buttons and, through difficultyText,
// in the solved banner and the progress line. A change here shows in all of those places.
inline const Localized kEasy{"Easy", "Fácil", "Facile", "Leicht", "Facile", "Fácil"};
inline const Localized kMedium{"Medium", "Medio", "Moyen", "Mittel", "Medio", "Médio"};
inline const Localized kHard{"Hard", "Difícil", "Difficile", "Schwer", "Difficile", "Difícil"};
// The promise that the puzzle will not count is kept by celebrate(), which returns at once when
// the solution was revealed.
inline const Localized kConfirmSolution{"Show the solution? This puzzle will not count.",
                                        "¿Mostrar la solución? Este sudoku no contará.",
                                        "Afficher la solution\u202f? Cette grille ne comptera pas.",
                                        "Lösung zeigen? Dieses Rätsel zählt dann nicht.",
                                        "Mostrare la soluzione? Questo sudoku non conterà.",
                                        "Mostrar a solução? Este sudoku não vai contar."};
inline const Localized kShow{"Show", "Mostrar", "Afficher", "Zeigen", "Mostra", "Mostrar"};
inline const Localized kKeepPlaying{"Keep playing",  "Seguir jugando", "Continuer",
                                    "Weiterspielen", "Continua",       "Continuar"};
// Followed by the stored time, whereas kNewBest takes the place of both label and time, because
// the banner's line above already shows that time.
inline const Localized kBest{"Best", "Mejor", "Record", "Bestzeit", "Record", "Recorde"};
inline const Localized kNewBest{"New best!",      "¡Nuevo récord!", "Nouveau record\u202f!",
                                "Neue Bestzeit!", "Nuovo record!",  "Novo recorde!"};
// Comes after the number, hence the lower case: "12 solved". The same form is used for every
// count.
inline const Localized kSolvedCount{"solved", "resueltos", "résolues",
                                    "gelöst", "risolti",   "resolvidos"};
// The plural label before the number of hints used, separate from kHint, which is the button's
// caption.
inline const Localized kHints{"Hints", "Pistas", "Indices", "Tipps", "Aiuti", "Dicas"};
inline const Localized kNoHint{"No cell follows from one technique now",
                               "Ahora ninguna casilla sale con una sola técnica",
                               "Aucune case ne se déduit d’une seule technique",
                               "Gerade folgt kein Feld aus einer einzigen Regel",
                               "Ora nessuna casella segue da una sola tecnica",
                               "Agora nenhuma casa sai com uma só técnica"};
// The technique texts start in lower case because they continue a line. The two singles explain
// the reasoning in words, while the other techniques are given by name.
inline const Localized kNakedSingle{
    "the only digit left in this cell",       "el único número posible en la casilla",
    "le seul chiffre possible dans la case",  "die einzige mögliche Zahl im Feld",
    "l’unico numero possibile nella casella", "o único número possível na casa"};
inline const Localized kHiddenSingle{
    "the only place left for this digit", "el único sitio para este número",
    "la seule place pour ce chiffre",     "der einzige Platz für diese Zahl",
    "l’unico posto per questo numero",    "o único lugar para este número"};
inline const Localized kLockedCandidates{"locked candidates",     "candidatos bloqueados",
                                         "candidats verrouillés", "gesperrte Kandidaten",
                                         "candidati bloccati",    "candidatos bloqueados"};
inline const Localized kNakedPair{"a naked pair",     "una pareja desnuda", "une paire nue",
                                  "ein nacktes Paar", "una coppia nuda",    "um par nu"};
inline const Localized kHiddenPair{"a hidden pair",       "una pareja oculta",
                                   "une paire cachée",    "ein verstecktes Paar",
                                   "una coppia nascosta", "um par oculto"};

// The grade's name, and the technique's words after "Hint:".
const Localized& difficultyText(Difficulty d);
// Both references point at the constants above, which live as long as the program, so a caller may
// keep them.
const Localized& techniqueText(Technique t);

// Minutes and seconds, both floored, on at least two digits: 75.4 gives "01:15".
std::string elapsedText(float seconds);

}  // namespace pairs::sudoku
