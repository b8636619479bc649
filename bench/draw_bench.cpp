// Time to draw one frame of the largest memory board through the software renderer, offscreen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "memory_board_scene.h"
#include "platform/engine/engine.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_renderer.h"

namespace {

// Times a redraw of the board scene in a window on SDL's offscreen driver. The host opens first,
// because the engine is given its resources, pixel size and renderer. The scene is then loaded and
// stepped once, and the timed loop repeats only draw and present, with no update between.
class QuietLog : public engine::Log {
public:
    void write(engine::LogLevel level, std::string_view text) override {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        if (level != engine::LogLevel::info)
            std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    }
};

void BM_DrawMemoryBoard(benchmark::State& state) {
    // The last argument, 0, keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QuietLog log;
    sdl::SdlHost host;
    sdl::SdlOptions options;
    options.assets = PAIRS_TEST_ASSETS_DIR;
    options.fitToDisplay = false;  // the offscreen display is smaller than the window
    if (!host.open(options, log)) {
        state.SkipWithError("no window");
        return;
    }
    engine::EngineServices services;
    services.log = &log;
    services.resources = &host.resources();
    // Declared after log and host, so it is destroyed before the objects it points to.
    auto e = std::make_unique<engine::Engine>(services);
    e->setScreenSize(host.pixelWidth(), host.pixelHeight());
    e->registerScene("board", bench::buildMemoryBoard);
    e->loadSceneNow("board");
    e->frame(1.0 / 60, {}, &host.renderer());  // textures and labels cached
    for (auto _ : state) {
        e->draw(host.renderer());
        host.present();
    }
    state.counters["pixels_w"] = host.pixelWidth();
    state.counters["pixels_h"] = host.pixelHeight();
    state.counters["text_renders"] = static_cast<double>(host.renderer().textRenders());
}
BENCHMARK(BM_DrawMemoryBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
