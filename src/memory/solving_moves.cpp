#include "memory/solving_moves.h"

#include <map>
#include <vector>

#include "memory/memory_game.h"
#include "memory/memory_tile.h"

namespace pairs {
namespace {

// A tile that a tap turns: face down, not on its way out, not turning.
bool turnable(const MemoryTile& tile) {
    return tile.canFlip && tile.animator && !tile.animator->getBool("image visible") &&
           !tile.animator->getBool("remove tile");
}

bool faceUpAlone(const MemoryTile& tile) {
    return tile.animator && tile.animator->getBool("image visible") &&
           !tile.animator->getBool("remove tile");
}

std::optional<SolvingMove> nextTurn(engine::Engine& engine) {
    std::map<int32_t, std::vector<MemoryTile*>> down, up;
    engine.forEachActive([&](engine::Object& o) {
        if (auto* tile = o.getComponent<MemoryTile>()) {
            if (turnable(*tile)) down[tile->pairIndex].push_back(tile);
            if (faceUpAlone(*tile)) up[tile->pairIndex].push_back(tile);
        }
    });
    // A tile turned a moment ago waits for its twin.
    for (const auto& [pair, shown] : up)
        if (shown.size() == 1 && down.contains(pair)) return tapOn(down[pair].front()->object(), 2);
    for (const auto& [pair, tiles] : down)
        if (tiles.size() == 2) return tapOn(tiles.front()->object(), 2);
    return std::nullopt;
}

std::optional<SolvingMove> nextMove(engine::Engine& engine) {
    MemoryGame* game = engine.findObjectOfType<MemoryGame>();
    if (!game) return std::nullopt;
    if (game->botonStart && game->botonStart->object().activeInHierarchy())
        return tapOn(game->botonStart->object(), 20);
    if (std::optional<SolvingMove> turn = nextTurn(engine)) return turn;
    // The round is over: a lost extra level takes the video, and a won round goes on.
    for (engine::Button* button : {game->botonRewardedAd.get(), game->botonPlayAgain.get()})
        if (button && button->interactable && button->object().activeInHierarchy())
            return tapOn(button->object(), 30);
    return std::nullopt;
}

}  // namespace

Solver memorySolver() {
    return {.nextMove = nextMove,
            .milestones = {{"memory rounds won", "Remain: "},
                           {"extra level 5 reached", "Level: 4", true},
                           {"extra records", "Nuevo Record Level: "},
                           {"rewarded videos watched", "Reward User"}}};
}

}  // namespace pairs
