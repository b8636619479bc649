// Fuzz target: any bytes as a script file, parsed and then played against an empty engine.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "app/script.h"
#include "fuzz_check.h"
#include "platform/engine/engine.h"

namespace {

struct SilentLog : engine::Log {
    void write(engine::LogLevel, std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = app::parseScript(text);
    if (auto* error = std::get_if<app::ScriptError>(&parsed)) {
        FUZZ_CHECK(error->line >= 1);
        FUZZ_CHECK(!error->message.empty());
        return 0;
    }
    auto& steps = std::get<std::vector<app::ScriptStep>>(parsed);
    int line = 0;
    for (const app::ScriptStep& step : steps) {
        FUZZ_CHECK(step.line > line);
        line = step.line;
        FUZZ_CHECK(std::isfinite(step.seconds) && step.seconds >= 0);
    }
    SilentLog log;
    engine::SeededRandom random(1);
    engine::Engine engine(engine::EngineServices{.log = &log, .random = &random});
    engine.registerScene("Empty", [](engine::Engine&) {});
    engine.loadSceneNow("Empty");
    app::ScriptPlayer player(std::move(steps));
    // Long waits never end; a bounded number of frames shows every step it reaches.
    for (int frame = 0; frame < 600 && !player.finished(); ++frame) {
        engine::InputFrame input;
        if (player.beforeFrame(engine, 1.0 / 60, input).quit) break;
        engine.frame(1.0 / 60, std::move(input));
    }
    return 0;
}
