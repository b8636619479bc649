#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/game.h"

namespace app {

struct LoopOptions {
    // The run ends after seconds × 60 frames (at least one); none: when the game quits, the
    // window closes or (headless) the script is over.
    std::optional<double> seconds;
    // Written after the last frame, whatever ends the run (needs a window).
    std::string screenshotAtEnd;
    // Waits out each window frame to 60 per second; off, runs go as fast as they can.
    bool pace = true;
    // Prints "pairs-rects JSON" (see element_rects.h) after a frame whose rectangles changed.
    bool rects = false;
};

// Runs the game's frames through Game::step until it ends. In a window: the window's input,
// measured frame time (never more than 0.1 s) for a player, exactly 1/60 s a frame for timed
// or scripted runs, no frames while minimised or in the background. Headless: 1/60 s frames.
// 0 on a clean end, 1 when a screenshot failed. In the browser the page's animation frames
// run them after this returns (0), and `keep` (what the game needs) lives as long as they do.
int runFrames(Game& game, const LoopOptions& options, std::shared_ptr<void> keep = {});

}  // namespace app
