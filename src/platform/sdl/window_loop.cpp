/*
 * Turns the engine over once per window frame: host input goes in, the hook may add to it, the
 * engine steps and draws, and the picture is presented. The hook runs before the engine, so its
 * input reaches the same frame, while the screenshots it asks for wait until that frame is drawn.
 * Both clocks, the one for the time step and the one for pacing, come from the same performance
 * counter reading at the top of a turn.
 */
#include "platform/sdl/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_renderer.h"

namespace sdl {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// A longer frame (a stall, a debugger) counts as this much, so clocks do not jump.
constexpr double kLongestFrame = 0.1;
constexpr int kPausedWaitMs = 250;

double secondsSince(Uint64 then) {
    return static_cast<double>(SDL_GetPerformanceCounter() - then) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int runFrameLoop(engine::Engine& engine, SdlHost& host, const WindowLoopOptions& options,
                 const FrameHook& hook, engine::Log& log) {
    const bool fixedStep = hook || options.seconds > 0;
    // 0 stands for no limit. 2.5 seconds gives 150 frames; 0.001 rounds to 0 and is raised to 1.
    const long frameLimit =
        options.seconds > 0 ? std::max(1L, std::lround(options.seconds * 60)) : 0;
    int result = 0;
    int width = 0, height = 0;
    long frames = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    while (true) {
        engine::InputFrame input;
        if (!host.poll(input)) break;
        if (host.paused()) {
            host.waitForEvent(kPausedWaitMs);
            // The time spent away is not credited to the first frame back.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 start = SDL_GetPerformanceCounter();
        double measured = secondsSince(last);
        last = start;
        double dt = fixedStep ? kFrameSeconds : std::clamp(measured, 0.0, kLongestFrame);
        // The size starts at 0 × 0, so the first running frame passes the real size on before the
        // hook and the engine work with it.
        if (host.pixelWidth() != width || host.pixelHeight() != height) {
            width = host.pixelWidth();
            height = host.pixelHeight();
            engine.setScreenSize(width, height);
        }

        FrameActions actions;
        if (hook) actions = hook(engine, dt, input);
        engine.frame(dt, std::move(input), &host.renderer());
        ++frames;
        // Taken before present(), since SDL leaves the back buffer undefined afterwards. A failure
        // only marks the result; the loop goes on.
        for (const auto& file : actions.screenshots)
            if (!host.screenshot(file)) result = 1;
        bool timeUp = frameLimit > 0 && frames >= frameLimit;
        if (timeUp && !options.screenshotAtEnd.empty() && !host.screenshot(options.screenshotAtEnd))
            result = 1;
        host.present();
        if (frames == 1) log.info("First frame presented");
        if (actions.quit || timeUp || engine.quitRequested()) break;

        if (options.pace) {
            // Work already done counts towards the frame: 6 ms of work leaves 10.67 ms, cut to a
            // delay of 10.
            double left = kFrameSeconds - secondsSince(start);
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
        }
    }
    log.info("Frame loop ended after " + std::to_string(frames) + " frames");
    return result;
}

}  // namespace sdl
