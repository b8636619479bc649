#pragma once

#include <string>

#include "game/language.h"
#include "platform/engine/engine.h"

namespace pairs {

// The game's name, as the menu's title picture spells it.
inline constexpr Localized kGameTitle{"Pairs", "Parejas", "Paires", "Paare", "Coppie", "Pares"};

// The name in the stored language, or in the device's before one is stored.
std::string gameTitle(engine::Engine& engine);

}  // namespace pairs
