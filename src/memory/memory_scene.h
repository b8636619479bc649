#pragma once

#include "platform/engine/engine.h"

namespace pairs {

// "Memory game": one of the four fixed levels, chosen by the stored "nivel".
void buildMemoryGameScene(engine::Engine& engine);
// "Memory game levels": the extra mode's level chain.
void buildMemoryGameLevelsScene(engine::Engine& engine);
// Both scenes differ only in the controller's `useLevels`.
void buildMemoryScene(engine::Engine& engine, bool useLevels);

}  // namespace pairs
