#include "app/frame_loop.h"

#include "app/element_rects.h"
#include "app/script_files.h"
#include "game/game_title.h"
#include "game/language.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/web_page.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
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

// What the loop does after a frame.
struct Next {
    bool end = false;
    // Waits for input up to this long (the window is paused or the screen still).
    int waitMs = 0;
    // Sleeps this long to keep to 60 frames a second.
    double sleepSeconds = 0;
};

// One run's frames, one call at a time: the desktop loops over it, the page calls it on its
// animation frames.
class FrameRunner {
public:
    FrameRunner(Game& game, const LoopOptions& options)
        : game_(game),
          options_(options),
          window_(game.window()),
          fixedStep_(!window_ || game.script() || options.seconds),
          frameLimit_(options.seconds ? std::max(1L, std::lround(*options.seconds * 60)) : 0) {
        if (!window_ && !options.screenshotAtEnd.empty())
            game.engine().log().warning("--screenshot needs a window; none taken");
    }

    Next frame();
    // After the last frame, whatever ended the run: the screenshot at the end, the log line.
    // The run's result: 0, or 1 when a screenshot failed.
    int end();

private:
    Game& game_;
    LoopOptions options_;
    sdl::SdlHost* window_;
    const bool fixedStep_;
    const long frameLimit_;
    int result_ = 0;
    bool shotTaken_ = false;
    int width_ = 0, height_ = 0;
    long frames_ = 0, presented_ = 0;
    NewFiles shots_;
    // The scene loads seen when the window's title was last set: a new language shows there
    // at the next screen.
    long titledAt_ = -1;
    // How long the loop last waited on purpose for a still screen: that time belongs to the
    // next frame, however long.
    double waited_ = 0;
    Clock::time_point last_ = Clock::now();
    bool wasPaused_ = false;
    bool scriptDone_ = false;
    bool firstReplaced_ = false;
    std::string rects_;
    std::string language_;

    void tellRects();
};

void FrameRunner::tellRects() {
    engine::Engine& engine = game_.engine();
    const float perUnit = engine.pixelsPerUnit();
    const float height = engine.canvasSize().y;
    std::string json = elementRectsJson(engine, [&](engine::Vec2 p) {
        if (window_) return window_->windowPointOf(p);
        return engine::Vec2{p.x * perUnit, (height - p.y) * perUnit};
    });
    if (json == rects_) return;
    rects_ = std::move(json);
    if (sdl::inPage()) {
        sdl::tellPage("pairs-rects " + rects_);
    } else {
        std::cout << "pairs-rects " << rects_ << std::endl;
    }
}

Next FrameRunner::frame() {
    engine::Engine& engine = game_.engine();
    engine::InputFrame input;
    if (window_) {
        if (!window_->poll(input)) return {.end = true};
        if (window_->paused()) {
            wasPaused_ = true;
            return {.waitMs = kPausedWaitMs};
        }
        // The time spent away is not credited to the first frame back.
        if (std::exchange(wasPaused_, false)) last_ = Clock::now();
        if (window_->pixelWidth() != width_ || window_->pixelHeight() != height_) {
            width_ = window_->pixelWidth();
            height_ = window_->pixelHeight();
            engine.setScreenSize(width_, height_);
        }
        if (window_->takeContentLost()) engine.redrawAll();
    }
    Clock::time_point start = Clock::now();
    double measured = secondsSince(last_);
    last_ = start;
    double dt = fixedStep_ ? kFrameSeconds
                           : std::clamp(measured, 0.0, kLongestFrame + std::exchange(waited_, 0));

    const bool timeUp = frameLimit_ > 0 && frames_ + 1 >= frameLimit_;
    const bool shotAtEnd = window_ && timeUp && !options_.screenshotAtEnd.empty();
    if (shotAtEnd && !window_->renderer().keepsFrame()) engine.redrawAll();
    const long loadsBefore = engine.sceneLoads();
    ScriptPlayer::FrameActions actions = game_.step(dt, std::move(input));
    ++frames_;
    if (window_) {
        // The page takes its pictures from the canvas, once the frame is on it.
        if (!sdl::inPage())
            for (const auto& file : actions.screenshots) {
                std::string why;
                if (!shots_.claim(file, why)) {
                    engine.log().warning("screenshot " + file + " not taken: " + why);
                    result_ = 1;
                } else if (!window_->screenshot(file)) {
                    result_ = 1;
                }
            }
        if (shotAtEnd) {
            shotTaken_ = true;
            if (!window_->screenshot(options_.screenshotAtEnd)) result_ = 1;
        }
        if (engine.sceneLoads() != titledAt_) {
            titledAt_ = engine.sceneLoads();
            window_->setTitle(pairs::gameTitle(engine));
        }
        // A frame that changed nothing is not sent to the screen again, nor is the start-up
        // scene's plain one when the first screen was built in it: that screen is drawn at once.
        firstReplaced_ = frames_ == 1 && engine.sceneLoads() != loadsBefore;
        if (engine.drewLastFrame() && !firstReplaced_) {
            window_->present();
            if (!presented_++) {
                engine.log().info("First frame presented");
                sdl::tellPage("pairs-first-frame");
            }
        }
        if (sdl::inPage())
            for (const auto& file : actions.screenshots) sdl::tellPage("pairs-screenshot " + file);
    } else if (!actions.screenshots.empty()) {
        engine.log().warning("screenshot needs a window; none taken");
    }
    // The page always knows where the elements are (its tests ask); a desktop run prints
    // them when asked to. A scene loaded at the end of this frame is neither laid out nor
    // on screen yet: its places come with the frame that draws it.
    const bool onScreen = engine.sceneLoads() == loadsBefore;
    if ((options_.rects || sdl::inPage()) && onScreen && (engine.drewLastFrame() || frames_ == 1))
        tellRects();
    // The page fetches the pictures of the language in use, and that one first next time.
    if (sdl::inPage()) {
        std::string language = pairs::currentLanguage(engine);
        if (language != language_) {
            language_ = std::move(language);
            sdl::tellPage("pairs-language " + language_);
        }
    }
    if (game_.script() && game_.script()->finished() && !std::exchange(scriptDone_, true))
        sdl::tellPage("pairs-script-done");
    if (actions.quit || timeUp || engine.quitRequested()) return {.end = true};
    if (!window_ && !options_.seconds && game_.script() && game_.script()->finished())
        return {.end = true};

    if (!window_ || !options_.pace || std::exchange(firstReplaced_, false)) return {};
    // A frame held back showed nothing new: the next one follows at once.
    if (engine.frameHeld()) return {};
    // A player's still screen waits for input or for its next timer; timed and scripted runs
    // step every frame, so that they play the same game anywhere.
    const double idle = fixedStep_ ? 0 : game_.idleSeconds();
    if (idle > kFrameSeconds) {
        waited_ = std::min(idle, kLongestIdleWait);
        return {.waitMs = static_cast<int>(std::ceil(waited_ * 1000))};
    }
    return {.sleepSeconds = kFrameSeconds - secondsSince(start)};
}

int FrameRunner::end() {
    engine::Engine& engine = game_.engine();
    // Ended by the script, the game or the window: the frame on screen is the last one.
    if (window_ && !options_.screenshotAtEnd.empty() && !shotTaken_) {
        if (!window_->renderer().keepsFrame())
            engine.log().warning(
                "--screenshot: this renderer keeps no frame to save once the "
                "run has ended; add --seconds");
        else if (!window_->screenshot(options_.screenshotAtEnd))
            result_ = 1;
    }
    engine.log().info("Frame loop ended after " + std::to_string(frames_) + " frames");
    return result_;
}

// The page's animation frames pace the game; a wait ends early when input arrives.
void runOnPageFrames(Game& game, const LoopOptions& options, std::shared_ptr<void> keep) {
    auto runner = std::make_shared<FrameRunner>(game, options);
    sdl::runInPage(
        [runner] {
            const Next next = runner->frame();
            if (!next.end) return next.waitMs;
            runner->end();
            return -1;
        },
        std::move(keep));
}

}  // namespace

int runFrames(Game& game, const LoopOptions& options, std::shared_ptr<void> keep) {
    if (sdl::inPage()) {
        runOnPageFrames(game, options, std::move(keep));
        return 0;
    }
    FrameRunner runner(game, options);
    sdl::SdlHost* window = game.window();
    while (true) {
        const Next next = runner.frame();
        if (next.end) break;
        if (next.waitMs > 0) {
            window->waitForEvent(next.waitMs);
        } else if (next.sleepSeconds > 0.001) {
            std::this_thread::sleep_for(std::chrono::duration<double>(next.sleepSeconds));
        }
    }
    return runner.end();
}

}  // namespace app
