/*
 * A tap sets the animator's face-up flag, and a routine then hands the tile's object to the game
 * after a fixed wait.
 */
#include "memory/memory_tile.h"

#include "memory/memory_game.h"
#include "platform/engine/engine.h"

namespace pairs {

void MemoryTile::start() {
    findAnimator();
}

void MemoryTile::findAnimator() {
    if (!animator) animator = object().getComponent<engine::Animator>();
}

void MemoryTile::flip() {
    if (canFlip) startRoutine(flipTile());
}

engine::Routine MemoryTile::flipTile() {
    findAnimator();  // a tap can come before the first start()
    // Cleared before the wait, so flip() drops a tap made during it.
    canFlip = false;
    if (animator) animator->setBool("image visible", true);
    co_await engine::wait(0.7);
    canFlip = true;
    if (memoryGame) memoryGame->tileFlipped(object());
}

void MemoryTile::remapRefs(const engine::CloneMap& map) {
    map.remap(animator);
}

}  // namespace pairs
