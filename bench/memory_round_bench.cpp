// Engine cost per frame of a whole very-hard memory round, played headless by tapping the
// pairs of the known layout: the deal, 21 turned pairs, their removals and the result.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <vector>

#include "game/pref_keys.h"
#include "memory/memory_tile.h"
#include "testing/headless_game.h"

namespace {

using engine::Object;

// Groups the tiles by pair index, in rising order of index. A tile is the first child of an object
// tagged "cell"; a cell without children is skipped, and a child found there must carry a
// MemoryTile.
std::map<int, std::vector<engine::ObjectRef>> pairsOnBoard(headless::HeadlessGame& game) {
    std::map<int, std::vector<engine::ObjectRef>> pairs;
    for (Object* cell : game.engine().findAllWithTag("cell"))
        if (Object* tile = cell->child(0))
            pairs[tile->getComponent<pairs::MemoryTile>()->pairIndex].emplace_back(*tile);
    return pairs;
}

// Does nothing for a reference that no longer holds a tile. The centre is worked out in the tile's
// own coordinates and then converted to the canvas, at the moment of the tap.
void tap(headless::HeadlessGame& game, const engine::ObjectRef& tile) {
    if (!tile) return;
    const engine::RectTransform& r = tile->rect();
    game.tapAt(r.localToCanvas().apply(r.rect().center()));
}

// A missing panel or animator counts as not shown, so this can be polled at any point of the
// round.
bool resultShown(headless::HeadlessGame& game) {
    Object* panel = game.find("gameOverAnimator");
    auto* animator = panel ? panel->getComponent<engine::Animator>() : nullptr;
    return animator && animator->getBool("game over");
}

void BM_VeryHardRound(benchmark::State& state) {
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        headless::HeadlessGame game;
        for (const char* name : {"Inicio", "Privacy"})
            if (!game.engine().hasScene(name))
                game.engine().registerScene(name, [](engine::Engine&) {});
        // Set before the scene opens, so that the round is dealt at this level.
        game.prefs().setInt(pairs::keys::nivel, 4);
        game.open("Memory game");

        // Building the game and opening the scene stay outside the measured time; the frame count
        // is taken here too, so both cover the same stretch.
        const auto started = std::chrono::steady_clock::now();
        const long firstFrame = game.engine().time().frameCount();
        game.stepSeconds(1.5);  // the deal
        // The layout is read once, after the deal; each index needs two tiles.
        for (auto& [index, both] : pairsOnBoard(game)) {
            tap(game, both[0]);
            tap(game, both[1]);
            game.stepSeconds(0.75);
        }
        // Stops as soon as the result shows, or after 5 s of game time; the check below turns a
        // timeout into an error.
        game.stepUntil([&] { return resultShown(game); }, 5);
        game.stepSeconds(0.5);  // the result panel's animation
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        frames += game.engine().time().frameCount() - firstFrame;
        if (!resultShown(game)) state.SkipWithError("the round did not end");
    }
    state.counters["frames_per_round"] = static_cast<double>(frames) / state.iterations();
    // Averaged over all rounds: 0.02 s for 1000 frames would give 20 µs. With no frames it reports
    // 0 instead of dividing by zero.
    state.counters["us_per_frame"] = frames ? seconds / frames * 1e6 : 0;
}
BENCHMARK(BM_VeryHardRound)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
