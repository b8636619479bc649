#pragma once

#include <functional>
#include <string>

#include "game/dialog.h"
#include "game/language.h"
#include "game/ui_kit.h"
#include "platform/engine/engine.h"

namespace pairs {

// How a game plays, as its help card shows it: a small picture over two or three short lines.
struct HowToPlay {
    // The store key that says the player saw it; each game has its own.
    std::string seenKey;
    // The lines, one "\n" between each.
    Localized lines;
    // Draws the picture under `area`, a kHelpPicture element.
    std::function<void(engine::Engine&, engine::Object& area)> picture;
};

// The help picture's room, in canvas units.
inline constexpr engine::Vec2 kHelpPicture{640, 300};

// Where the `index`th cell of a small 3 × 3 board in a help picture sits, row by row from the
// top left, `step` apart around the board's centre.
constexpr engine::Vec2 helpCellAt(int index, float step) {
    return {(static_cast<float>(index % 3) - 1) * step, (1 - static_cast<float>(index / 3)) * step};
}

inline constexpr Localized kHowToPlayText{"How to play",      "Cómo se juega", "Comment jouer",
                                          "So wird gespielt", "Come si gioca", "Como jogar"};
inline constexpr Localized kGotItText{"Got it!",     "¡Entendido!", "C’est parti\u202f!",
                                      "Alles klar!", "Ho capito!",  "Entendi!"};

}  // namespace pairs

namespace pairs::ui {

// A hidden card over everything under `canvas` called "helpDialog": the heading, the picture,
// the lines and "helpClose", its one answer, which the caller wires. It holds the clocks.
Dialog& howToPlayDialog(engine::Engine& engine, Object& canvas, const HowToPlay& help);

}  // namespace pairs::ui
