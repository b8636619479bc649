#pragma once

#include "game/language.h"

namespace pairs {

// The game's name in each interface language: the title picture, the window's title and the
// desktop entry's Name say it alike.
inline constexpr Localized kGameTitle{"Pairs", "Parejas", "Paires", "Paare", "Coppie", "Pares"};

}  // namespace pairs
