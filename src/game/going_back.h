#pragma once

#include <string_view>

#include "game/language.h"
#include "platform/engine/engine.h"

// Going back: the back key (Escape, a phone's back button) and the back buttons' words.
namespace pairs {

// The words on every back button.
inline constexpr Localized kBackText{"« Back",   "« Atrás",    "« Retour",
                                     "« Zurück", "« Indietro", "« Voltar"};

// Loads `scene` when the back key went down this frame (or closes the help when it shows),
// and answers whether it did. Every
// screen asks first thing in its update() and returns on true: nothing else should start on
// a screen that is going away.
bool backKeyLeadsTo(engine::Engine& engine, std::string_view scene);

}  // namespace pairs
