/*
 * Runs the real frame loop against a test engine and window and checks what ends it, how many
 * frames it counts and what it returns. Input comes either from the hook, which is called with the
 * engine, the step and the frame's input, or from SDL events pushed to the queue. The engine's
 * frame count is the common measure, at sixty frames to a second of run time.
 */
#include "platform/sdl/window_loop.h"

#include <thread>

#include "platform/engine/asset_folder.h"
#include "sdl_test_support.h"

namespace {

using sdl::FrameActions;
using sdl::WindowLoopOptions;

class WindowLoopTest : public sdltest::HostScene {
protected:
    // Zero seconds sets no length, so such a run needs another way to end, as the hook's quit in
    // the input test.
    WindowLoopOptions fast(double seconds = 0) {
        WindowLoopOptions o;
        o.seconds = seconds;
        o.pace = false;
        return o;
    }
};

TEST_F(WindowLoopTest, SecondsRunSixtyFixedFramesEachAndEndWithAScreenshot) {
    auto options = fast(0.5);
    options.screenshotAtEnd = (assets / "end.png").string();
    EXPECT_EQ(sdl::runFrameLoop(*engine, host, options, {}, log), 0);
    // Half a second at 60 frames each is 30 frames. The time is compared with a tolerance because
    // it comes from steps of 1/60, which binary floating point can't hold exactly.
    EXPECT_EQ(engine->time().frameCount(), 30);
    EXPECT_NEAR(engine->time().timeExact(), 0.5, 1e-9);
    auto size = engine::pngSize(options.screenshotAtEnd);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->first, host.pixelWidth());
    EXPECT_EQ(size->second, host.pixelHeight());
}

TEST_F(WindowLoopTest, HookInputReachesTheFrameAndItsQuitStopsTheLoop) {
    auto& button = box(100, 100, 300, 300);
    image(button, nullptr);
    int clicks = 0;
    button.addComponent<engine::Button>().addListener([&] { ++clicks; });
    std::vector<double> steps;
    auto hook = [&](engine::Engine& e, double dt, engine::InputFrame& input) {
        steps.push_back(dt);
        FrameActions actions;
        // The count is of frames already finished, so it reads 2 in the hook's third call. Press
        // and release set in the same frame make one whole click.
        if (e.time().frameCount() == 2) {
            input.mousePosition = {250, 250};
            input.mouseWentDown = input.mouseWentUp = true;
            actions.screenshots.push_back((assets / "shot.png").string());
        }
        // The frame whose hook asks to quit is still run: asked at a count of 4, the loop ends at
        // 5.
        actions.quit = e.time().frameCount() == 4;
        return actions;
    };
    EXPECT_EQ(sdl::runFrameLoop(*engine, host, fast(), hook, log), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine->time().frameCount(), 5);
    EXPECT_TRUE(std::filesystem::exists(assets / "shot.png"));
    for (double dt : steps) EXPECT_DOUBLE_EQ(dt, 1.0 / 60);
}

TEST_F(WindowLoopTest, EngineQuitEndsTheLoop) {
    auto hook = [](engine::Engine& e, double, engine::InputFrame&) {
        // A quit asked of the engine itself also lets the current frame finish, so the count goes
        // from 2 to 3 and not on to the 600 of ten seconds.
        if (e.time().frameCount() == 2) e.quit();
        return FrameActions{};
    };
    EXPECT_EQ(sdl::runFrameLoop(*engine, host, fast(10), hook, log), 0);
    EXPECT_EQ(engine->time().frameCount(), 3);
}

TEST_F(WindowLoopTest, ClosedWindowRunsNoFrame) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    // The event is queued before the loop starts, so the loop has to read events before it runs
    // its first frame.
    SDL_PushEvent(&e);
    EXPECT_EQ(sdl::runFrameLoop(*engine, host, fast(10), {}, log), 0);
    EXPECT_EQ(engine->time().frameCount(), 0);
}

TEST_F(WindowLoopTest, MinimisedWindowRunsNoFramesUntilRestored) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    // runFrameLoop holds this thread until it returns, so the restoring event has to come from
    // another one. SDL_PushEvent may be called from any thread.
    std::thread later([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        SDL_Event restore{};
        restore.type = SDL_WINDOWEVENT;
        restore.window.event = SDL_WINDOWEVENT_RESTORED;
        SDL_PushEvent(&restore);
    });
    // -1 means the hook has not been called yet, so only its first call records a count.
    long framesWhilePaused = -1;
    auto hook = [&](engine::Engine& en, double, engine::InputFrame&) {
        if (framesWhilePaused < 0) framesWhilePaused = en.time().frameCount();
        return FrameActions{};
    };
    EXPECT_EQ(sdl::runFrameLoop(*engine, host, fast(0.1), hook, log), 0);
    // The thread must be joined before it goes out of scope, or its destructor ends the program.
    later.join();
    EXPECT_EQ(framesWhilePaused, 0);
    // 0.1 seconds are 6 frames; the 200 ms spent minimised add none.
    EXPECT_EQ(engine->time().frameCount(), 6);
}

TEST_F(WindowLoopTest, FailedScreenshotIsReportedAndTheRunStillEnds) {
    auto options = fast(0.05);
    options.screenshotAtEnd = (assets / "no-such-folder" / "end.png").string();
    EXPECT_EQ(sdl::runFrameLoop(*engine, host, options, {}, log), 1);
    EXPECT_EQ(log.count(engine::LogLevel::error), 1);
}

}  // namespace
