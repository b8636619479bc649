#pragma once

#include "platform/engine/engine.h"

namespace pairs {

// How many pictures the scene offers, one level each.
inline constexpr int kSlidingPictures = 6;

// "Sliding Puzzle": the stored level's picture on a board to put together.
void buildSlidingPuzzleScene(engine::Engine& engine);

}  // namespace pairs
