#include "sliding/sliding_texts.h"

namespace pairs::sliding {
namespace {

const Localized kMoves{"Moves", "Movimientos", "Coups", "Züge", "Mosse", "Movimentos"};
const Localized kBest{"Best", "Mejor", "Record", "Bestwert", "Record", "Recorde"};

}  // namespace

const Localized kRestart{"Restart",  "Reiniciar",  "Recommencer",
                         "Neustart", "Ricomincia", "Reiniciar"};
const Localized kNewShuffle{"New shuffle", "Mezclar otra vez", "Mélanger",
                            "Neu mischen", "Rimescola",        "Embaralhar"};
const Localized kAllDone{
    "All pictures done!",     "¡Todas las imágenes hechas!", "Toutes les images faites\u202f!",
    "Alle Bilder geschafft!", "Tutte le immagini fatte!",    "Todas as imagens prontas!"};
const Localized kPlayAgain{"Play them again", "Jugar otra vez", "Rejouer",
                           "Noch einmal",     "Gioca di nuovo", "Jogar de novo"};

std::string movesText(int moves, std::optional<int> best, std::string_view code) {
    std::string text = std::string(kMoves.in(code)) + ": " + std::to_string(moves);
    if (best) text += " · " + bestText(best, code);
    return text;
}

std::string bestText(std::optional<int> best, std::string_view code) {
    if (!best) return "";
    return std::string(kBest.in(code)) + ": " + std::to_string(*best);
}

}  // namespace pairs::sliding
