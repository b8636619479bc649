#pragma once

#include <string>
#include <vector>

#include "game/module.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace pairs {

// The puzzles screen ("Puzzles"): one entry per puzzle module, each opening its scene, named in
// the current language, with what the store knows of the player's progress under the name;
// back leads to the menu.
class Puzzles : public engine::ComponentOf<Puzzles> {
public:
    struct Entry {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> progress;
        PuzzleEntry puzzle;
    };

    engine::Ref<engine::Button> botonBack;
    engine::Ref<engine::Image> puzzlesTitle;
    std::vector<Entry> entries;

    void start() override;
    void update() override;
};

}  // namespace pairs
