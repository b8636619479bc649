#pragma once

#include "platform/engine/engine.h"

namespace pairs {

// "Word Search": the category panel, the grid with its bars, the word list, the level line,
// the undo and back buttons, the floating word and the end panel.
void buildWordSearchScene(engine::Engine& engine);

}  // namespace pairs
