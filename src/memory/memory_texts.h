/*
 * Holds the wording as compile-time constants, one per text, each listing its translations in the
 * same order: English, Spanish, French, German, Italian, Portuguese. Position alone ties a string
 * to its language, so two swapped entries still compile and show up only as the wrong language on
 * screen. Some entries are prefixes ending in a space, some are complete captions, and some are
 * templates with a slot for a number. Being inline, each constant is one shared object however
 * many source files include the header.
 */
#pragma once

#include "game/language.h"

// The memory game screen's words in the six languages; the controller picks a column by the
// stored interface language when the scene starts.
namespace pairs::memory_texts {

// Each entry keeps its trailing space so that a number can follow directly: "LEVEL " and 3 give
// "LEVEL 3".
inline constexpr Localized levelWord{"LEVEL ", "NIVEL ", "NIVEAU ", "STUFE ", "LIVELLO ", "NÍVEL "};
// The capitals are part of the text, accented letters included, so it needs no upper-casing at run
// time; nextLevel holds the same words in mixed case.
inline constexpr Localized nextLevelButton{"NEXT LEVEL",    "SIGUIENTE NIVEL",    "NIVEAU SUIVANT",
                                           "NÄCHSTE STUFE", "LIVELLO SUCCESSIVO", "PRÓXIMO NÍVEL"};
inline constexpr Localized play{"PLAY", "JUGAR", "JOUER", "SPIELEN", "GIOCARE", "JOGAR"};
inline constexpr Localized levelLine{
    "Level: ", "Nivel: ", "Niveau: ", "Stufe: ", "Livello: ", "Nível: "};
inline constexpr Localized score{
    "Score: ", "Puntos: ", "Points: ", "Punktestand: ", "Punteggio: ", "Pontuação: "};
inline constexpr Localized newRecord{"New High Score!!",          "¡Nuevo Récord!",
                                     "Nouveau Meilleur Score!!",  "Neuer HighScore!!",
                                     "Nuovo Miglior Punteggio!!", "Nova Melhor Pontuação!!"};
inline constexpr Localized newButton{"NEW", "NUEVO", "NOUVEAU", "NEU", "NUOVO", "NOVO"};
// Ends at the colon, unlike levelLine and score, so a value placed on the same line would need its
// own space.
inline constexpr Localized timeLeft{"Time Left:",   "Tiempo Restante:", "Temps Restant:",
                                    "Übrige Zeit:", "Tempo Rimasto:",   "Tempo Restante:"};
inline constexpr Localized timeCaption{"Time:", "Tiempo:", "Temps:", "Zeit:", "Tempo:", "Tempo:"};
inline constexpr Localized wellDone{"Well Done!!",   "¡Bien Hecho!", "Bien Joué!!",
                                    "Gut Gemacht!!", "Molto Bene!!", "Muito bem!!"};
inline constexpr Localized nextLevel{"Next Level",    "Siguiente Nivel",    "Niveau Suivant",
                                     "Nächste Stufe", "Livello Successivo", "Próximo Nível"};
inline constexpr Localized playAgain{"Play Again",      "Jugar de Nuevo", "Rejouer",
                                     "Nochmal Spielen", "Gioca di Nuovo", "Jogar de Novo"};
inline constexpr Localized gameOver{"Game Over",    "Juego Terminado", "Jeu Terminé",
                                    "Spiel Vorbei", "Gioco Finito",    "Fim de Jogo"};
inline constexpr Localized timeUp{"Time's Up",       "Se acabó el tiempo", "Le temps est écoulé",
                                  "Die Zeit ist um", "Tempo scaduto",      "Acabou o tempo"};
inline constexpr Localized levelCompleted{"Level Completed!!",    "¡Nivel Completado!",
                                          "Niveau Terminé!!",     "Level Abgeschlossen!!",
                                          "Livello Completato!!", "Nível Concluído!!"};
// Each entry carries its own line break, since a caption with wrapping off, as videoOffer builds
// its button's, does not break by itself.
inline constexpr Localized watchVideo{"Watch a video to\nreplay the level",
                                      "Ver un vídeo para\nrepetir el nivel",
                                      "Regarder une vidéo\npour rejouer le niveau",
                                      "Sieh dir ein Video an,\num die Stufe zu wiederholen",
                                      "Guarda un video per\nrigiocare il livello",
                                      "Assista a um vídeo\npara repetir o nível"};

// The result card's further words. A "#" stands for a number.
inline constexpr Localized best{
    "Best:", "Récord:", "Record\u202F:", "Rekord:", "Record:", "Recorde:"};
inline constexpr Localized pairsFound{"Pairs", "Parejas", "Paires", "Paare", "Coppie", "Pares"};
inline constexpr Localized secondsLeft{"Seconds left", "Segundos restantes", "Secondes restantes",
                                       "Restsekunden", "Secondi rimasti",    "Segundos restantes"};
// The number falls inside the sentence, at a different place in each language, so it needs a slot
// rather than appending: 120 gives "keep your 120 points". A translation without the "#" would
// lose the number.
inline constexpr Localized keepScoreHint{"Replay this level and keep your # points",
                                         "Repite este nivel y conserva tus # puntos",
                                         "Rejoue ce niveau et garde tes # points",
                                         "Spiele diese Stufe erneut und behalte deine # Punkte",
                                         "Rigioca questo livello e conserva i tuoi # punti",
                                         "Repita este nível e mantenha seus # pontos"};
// Opens with "Or" because the result card places its restartHint label below keepHint, making this
// the second of two choices.
inline constexpr Localized restartHint{
    "Or start the level over with # points",    "O empieza el nivel de nuevo con # puntos",
    "Ou recommence le niveau avec # points",    "Oder beginne die Stufe neu mit # Punkten",
    "Oppure ricomincia il livello con # punti", "Ou recomece o nível com # pontos"};

}  // namespace pairs::memory_texts
