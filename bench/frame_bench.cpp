// One frame of the scene layer (start, update, routines, layout; no drawing) for a scene of
// 250 objects under grid layouts, 72 of them with running routines and animators.
#include <benchmark/benchmark.h>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/layout.h"
#include "platform/engine/ui.h"

namespace {

using namespace engine;

// A tile that keeps turning: a routine waits, then flips an animator parameter.
class Turner : public ComponentOf<Turner> {
public:
    // The animator is looked up once, on the same object, and the routine keeps that pointer for
    // as long as it runs.
    void start() override { startRoutine(turn(getComponentAnimator())); }

private:
    Animator* getComponentAnimator() { return object().getComponent<Animator>(); }
    // Never finishes: each pass suspends for 0.25 s, about 15 frames at 1/60 s, then flips the
    // parameter. The first flip sets true, so the turning motion plays first and the two motions
    // alternate from there.
    Routine turn(Animator* animator) {
        bool up = false;
        for (;;) {
            co_await wait(0.25);
            up = !up;
            animator->setBool("image visible", up);
        }
    }
};

void buildScene(Engine& e) {
    Object& canvas = e.createObject("Canvas");
    canvas.rect().stretch();
    // 2 boards with layouts, 72 cards (cell, tile, face) and labels around: 250 objects.
    int made = 1;
    for (int b = 0; b < 2; ++b) {
        Object& board = e.createObject("board", &canvas);
        // The second and fourth values are 200 and 900 for the first board, 1000 and 100 for the
        // second. Both pairs add up to 1100, so the boards are equally tall and lie 800 apart.
        board.rect().stretch(40, 200 + b * 800, 40, 900 - b * 800);
        auto& grid = board.addComponent<GridLayout>();
        grid.cellSize = {110, 110};
        grid.spacing = {12, 12};
        ++made;
        for (int i = 0; i < 36; ++i) {
            Object& cell = e.createObject("cell", &board);
            cell.setTag("cell");
            Object& tile = e.createObject("tile", &cell);
            tile.rect().stretch();
            tile.addComponent<Image>();  // the card's back
            Object& face = e.createObject("face", &tile);
            face.addComponent<Image>();
            auto& animator = tile.addComponent<Animator>();
            // The tile narrows to nothing by 0.1 s, the face is switched on at that moment, and
            // the tile widens again until 0.2 s. That ends before Turner's next flip at 0.25 s.
            animator.motions.push_back(
                {"image visible",
                 true,
                 {Track{.target = tile, .property = Property::scaleX, .to = 0, .duration = 0.1f},
                  Track{.target = face, .property = Property::active, .to = 1, .delay = 0.1f},
                  Track{.target = tile,
                        .property = Property::scaleX,
                        .to = 1,
                        .delay = 0.1f,
                        .duration = 0.1f}}});
            // Turning back only hides the face; the tile's scale is left at the 1 the other motion
            // ended on.
            animator.motions.push_back(
                {"image visible",
                 false,
                 {Track{.target = face, .property = Property::active, .to = 0}}});
            tile.addComponent<Turner>();
            made += 3;
        }
    }
    // The canvas, 2 boards and 72 cards of 3 objects make 219, so this adds 31 labels. Objects
    // added above must also be counted in made, or the total drifts from 250.
    for (; made < 250; ++made) {
        Object& label = e.createObject("label", &canvas);
        label.addComponent<Text>().text = "Score: 0";
    }
}

void BM_Frame(benchmark::State& state) {
    Engine e;
    e.setScreenSize(1080, 1920);
    e.registerScene("bench", buildScene);
    e.loadSceneNow("bench");
    // 120 frames are 2 s of game time, about eight flips per card before timing starts.
    for (int i = 0; i < 120; ++i) e.frame(1.0 / 60, {});  // started, routines running
    int objects = 0;
    e.forEachActive([&](Object&) { ++objects; });
    for (auto _ : state) e.frame(1.0 / 60, {});
    state.counters["objects"] = objects;
    state.counters["routines"] = static_cast<double>(e.routineCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
