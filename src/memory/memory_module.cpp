/*
 * Bundles the builders of the memory game's two scenes with its solver into the one value that
 * memoryModule() returns.
 */
#include "memory/memory_module.h"

#include "game/scene_names.h"
#include "memory/memory_scene.h"
#include "memory/solving_moves.h"

namespace pairs {

Module memoryModule() {
    return {.name = "memory",
            .scenes = {{scenes::memoryGame, buildMemoryGameScene},
                       {scenes::memoryGameLevels, buildMemoryGameLevelsScene}},
            .solver = memorySolver()};
}

}  // namespace pairs
