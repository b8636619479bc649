#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/engine/engine.h"
#include "platform/sdl/sdl_host.h"

namespace sdl {

struct WindowLoopOptions {
    // Above 0: the run ends after seconds × 60 frames (at least one).
    double seconds = 0;
    // Written after the last frame when `seconds` ends the run.
    std::string screenshotAtEnd;
    // Waits out each frame to 60 per second; off, timed and scripted runs go as fast as they can.
    bool pace = true;
};

// What a frame hook asks for: screenshots after this frame, and whether to stop.
struct FrameActions {
    std::vector<std::string> screenshots;
    bool quit = false;
};

// Called before each frame with its time step; may add input to the frame.
using FrameHook =
    std::function<FrameActions(engine::Engine&, double seconds, engine::InputFrame& input)>;

// Runs frames at 60 per second until the engine quits, the window closes, `seconds` are over or
// the hook says stop. With a hook or `seconds` every frame is exactly 1/60 s long; otherwise
// measured time is used, never more than 0.1 s a frame. Paused (minimised, in the background),
// it waits for events and runs no frames. 0 on a clean end, 1 when a screenshot failed.
int runFrameLoop(engine::Engine& engine, SdlHost& host, const WindowLoopOptions& options,
                 const FrameHook& hook, engine::Log& log);

// The frame loop driven by a script (none: by the player alone).
inline int runWindowLoop(engine::Engine& engine, SdlHost& host, const WindowLoopOptions& options,
                         app::ScriptPlayer* script, engine::Log& log) {
    FrameHook hook;
    if (script)
        hook = [script](engine::Engine& e, double seconds, engine::InputFrame& input) {
            auto asked = script->beforeFrame(e, seconds, input);
            return FrameActions{std::move(asked.screenshots), asked.quit};
        };
    return runFrameLoop(engine, host, options, hook, log);
}

}  // namespace sdl
