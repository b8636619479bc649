#pragma once

#include "platform/engine/engine.h"

namespace pairs {

// The scene the application opens first; it holds the "GameManager" object.
inline constexpr const char* kStartupScene = "Startup";

// Registers every scene of the game with its builder.
void registerScenes(engine::Engine& engine);

}  // namespace pairs
