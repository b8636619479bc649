#pragma once

#include "platform/engine/engine.h"

namespace pairs {

// "Sliding Puzzle": the stored level's picture on a board to put together.
void buildSlidingPuzzleScene(engine::Engine& engine);

}  // namespace pairs
