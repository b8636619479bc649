#pragma once

#include <cstdint>

#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/pointer.h"

namespace pairs {

class MemoryGame;

// One tile of the memory board: a tap turns it face up and, once the turn is over, reports it
// to the MemoryGame that dealt it.
class MemoryTile : public engine::ComponentOf<MemoryTile>, public engine::ClickHandler {
public:
    // Number of the tile's pair; both tiles of a pair carry the same one.
    int32_t pairIndex = 0;
    engine::Ref<engine::Animator> animator;
    // The controller, handed over by the deal.
    engine::Ref<MemoryGame> memoryGame;
    // False while the tile is turning.
    bool canFlip = true;

    // Finds the tile's animator.
    void start() override;
    // Starts the turn unless one is under way.
    void flip();
    // Turns face up, waits 0.7 s of game time, then reports the tile.
    engine::Routine flipTile();

    void onPointerClick(const engine::PointerEvent&) override { flip(); }
    void remapRefs(const engine::CloneMap& map) override;

private:
    void findAnimator();
};

}  // namespace pairs
