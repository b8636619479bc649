#pragma once

#include "game/language.h"

// The memory game's levels by name, in capitals as the menu's buttons write them: the
// records screen's ribbons and the result card show the same words.
namespace pairs {

inline constexpr Localized kFixedLevelNames[4] = {
    {"EASY", "FÁCIL", "FACILE", "LEICHT", "FACILE", "FÁCIL"},
    {"MEDIUM", "MEDIO", "MOYEN", "MITTEL", "MEDIO", "MÉDIO"},
    {"HARD", "DIFÍCIL", "DIFFICILE", "SCHWER", "DIFFICILE", "DIFÍCIL"},
    {"VERY HARD", "MUY DIFÍCIL", "TRÈS DIFFICILE", "SEHR SCHWER", "MOLTO DIFFICILE",
     "MUITO DIFÍCIL"}};
inline constexpr Localized kExtraModeName{"EXTRA MODE",  "MODO EXTRA",     "MODE EXTRA",
                                          "EXTRA-MODUS", "MODALITÀ EXTRA", "MODO EXTRA"};

}  // namespace pairs
