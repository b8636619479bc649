#include "app/frame_loop.h"

#include "game/game_title.h"
#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60;
// A longer frame (a stall, a debugger) counts as this much, so clocks do not jump.
constexpr double kLongestFrame = 0.1;
constexpr int kPausedWaitMs = 250;
// A still screen still looks in this often: work handed over from other threads (an advert
// SDK's notification) waits no longer than this.
constexpr double kLongestIdleWait = 0.5;

double secondsSince(Clock::time_point then) {
    return std::chrono::duration<double>(Clock::now() - then).count();
}

}  // namespace

int runFrames(Game& game, const LoopOptions& options) {
    engine::Engine& engine = game.engine();
    sdl::SdlHost* window = game.window();
    const bool fixedStep = !window || game.script() || options.seconds;
    const long frameLimit = options.seconds ? std::max(1L, std::lround(*options.seconds * 60)) : 0;
    if (!window && !options.screenshotAtEnd.empty())
        engine.log().warning("--screenshot needs a window; none taken");
    int result = 0;
    bool shotTaken = false;
    int width = 0, height = 0;
    long frames = 0;
    // The scene loads seen when the window's title was last set: a new language shows there
    // at the next screen.
    long titledAt = -1;
    // How long the loop last waited on purpose for a still screen: that time belongs to the
    // next frame, however long.
    double waited = 0;
    Clock::time_point last = Clock::now();
    while (true) {
        engine::InputFrame input;
        if (window) {
            if (!window->poll(input)) break;
            if (window->paused()) {
                window->waitForEvent(kPausedWaitMs);
                // The time spent away is not credited to the first frame back.
                last = Clock::now();
                continue;
            }
            if (window->pixelWidth() != width || window->pixelHeight() != height) {
                width = window->pixelWidth();
                height = window->pixelHeight();
                engine.setScreenSize(width, height);
            }
            if (window->takeContentLost()) engine.redrawAll();
        }
        Clock::time_point start = Clock::now();
        double measured = secondsSince(last);
        last = start;
        double dt = fixedStep ? kFrameSeconds
                              : std::clamp(measured, 0.0, kLongestFrame + std::exchange(waited, 0));

        const bool timeUp = frameLimit > 0 && frames + 1 >= frameLimit;
        const bool shotAtEnd = window && timeUp && !options.screenshotAtEnd.empty();
        if (shotAtEnd && !window->renderer().keepsFrame()) engine.redrawAll();
        ScriptPlayer::FrameActions actions = game.step(dt, std::move(input));
        ++frames;
        if (window) {
            for (const auto& file : actions.screenshots)
                if (!window->screenshot(file)) result = 1;
            if (shotAtEnd) {
                shotTaken = true;
                if (!window->screenshot(options.screenshotAtEnd)) result = 1;
            }
            // A frame that changed nothing is not sent to the screen again.
            if (engine.drewLastFrame()) window->present();
            if (engine.sceneLoads() != titledAt) {
                titledAt = engine.sceneLoads();
                window->setTitle(pairs::gameTitle(engine));
            }
            if (frames == 1) engine.log().info("First frame presented");
        } else if (!actions.screenshots.empty()) {
            engine.log().warning("screenshot needs a window; none taken");
        }
        if (actions.quit || timeUp || engine.quitRequested()) break;
        if (!window && !options.seconds && game.script() && game.script()->finished()) break;

        if (window && options.pace) {
            // A player's still screen waits for input or for its next timer; timed and
            // scripted runs step every frame, so that they play the same game anywhere.
            const double idle = fixedStep ? 0 : game.idleSeconds();
            if (idle > kFrameSeconds) {
                waited = std::min(idle, kLongestIdleWait);
                window->waitForEvent(static_cast<int>(std::ceil(waited * 1000)));
                continue;
            }
            double left = kFrameSeconds - secondsSince(start);
            if (left > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    // Ended by the script, the game or the window: the frame on screen is the last one.
    if (window && !options.screenshotAtEnd.empty() && !shotTaken) {
        if (!window->renderer().keepsFrame())
            engine.log().warning(
                "--screenshot: this renderer keeps no frame to save once the "
                "run has ended; add --seconds");
        else if (!window->screenshot(options.screenshotAtEnd))
            result = 1;
    }
    engine.log().info("Frame loop ended after " + std::to_string(frames) + " frames");
    return result;
}

}  // namespace app
