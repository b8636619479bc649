/*
 * Runs `app::runFrames` on an assembled game whose window and sound use SDL's offscreen and dummy
 * drivers, and checks when the loop starts, holds and ends. The fixture registers two small scenes
 * and loads "Probe", whose button counts clicks and can ask for the next scene. Tests steer a run
 * through its options, a script, or events pushed on SDL's queue before the call, then read the
 * frame count, the clock, the log or captured output. The printed rectangles are checked by
 * tapping where they say.
 */
#include "app/frame_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "platform/engine/asset_folder.h"
#include "platform/engine/layout.h"
#include "platform/engine/ui.h"
#include "testing/capture_log.h"

namespace {

using Clock = std::chrono::steady_clock;

// Remembers when its first frame ran.
struct FirstUpdate : engine::ComponentOf<FirstUpdate> {
    // Points into the fixture and has to be set before the first update, which dereferences it.
    // The time is written only while the optional is empty, so later frames leave the first one in
    // place.
    std::optional<Clock::time_point>* at = nullptr;
    void update() override {
        if (!*at) *at = Clock::now();
    }
};

// The real game in an offscreen window, with a probe scene: one button in the middle.
class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its drivers when its subsystems start, so both variables must be set before
        // `assemble` opens the window.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id and the test name keep runs side by side apart. The folder is only named
        // here; a test that writes into it creates it first.
        folder = std::filesystem::temp_directory_path() /
                 ("pairs_loop_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        app::GameSetup setup;
        setup.window = true;
        setup.assets = PAIRS_TEST_ASSETS_DIR;
        game = app::Game::assemble(setup, log);
        ASSERT_TRUE(game);
        game->engine().registerScene("Probe", [this](engine::Engine& e) {
            engine::Object& canvas = e.createObject("Canvas");
            canvas.rect().stretch();
            engine::Object& button = e.createObject("probe", &canvas);
            button.rect().sizeDelta = {400, 400};
            button.addComponent<engine::Image>();
            button.addComponent<engine::Button>().addListener([this] {
                ++clicks;
                // The switch is only requested here, in the middle of a frame; the scene in use
                // stays until that frame ends.
                if (nextScene) game->engine().loadScene(*nextScene);
            });
            canvas.addComponent<FirstUpdate>().at = &firstUpdate;
        });
        // A column whose one entry is put in place by its layout, not where it is made.
        game->engine().registerScene("Listed", [](engine::Engine& e) {
            engine::Object& canvas = e.createObject("Canvas");
            canvas.rect().stretch();
            engine::Object& column = e.createObject("column", &canvas);
            column.rect().sizeDelta = {400, 800};
            // The top padding moves the entry away from where it was created, so a rectangle taken
            // before the layout ran has a different y from one taken after.
            column.addComponent<engine::ListLayout>().padding.top = 300;
            engine::Object& entry = e.createObject("entry", &column);
            entry.rect().sizeDelta = {200, 100};
            entry.addComponent<engine::Image>();
        });
        // Loaded at once rather than at the end of a frame, so the probe is there for the first
        // frame and the frame count still starts at 0.
        game->engine().loadSceneNow("Probe");
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(folder);
    }

    // Without pacing, frames follow each other without waiting for real time. With no `seconds`
    // the run has no time limit, and something else, such as a script's quit, must end it.
    app::LoopOptions fast(std::optional<double> seconds = {}) {
        app::LoopOptions o;
        o.seconds = seconds;
        o.pace = false;
        return o;
    }

    // Declared before `game`, which is given this log, so that it is destroyed after it.
    headless::CaptureLog log;
    std::filesystem::path folder;
    std::unique_ptr<app::Game> game;
    int clicks = 0;
    std::optional<std::string> nextScene;
    std::optional<Clock::time_point> firstUpdate;
};

TEST_F(FrameLoopTest, SecondsRunSixtyFixedFramesEachAndEndWithAScreenshot) {
    auto options = fast(0.5);
    std::filesystem::create_directories(folder);
    options.screenshotAtEnd = (folder / "end.png").string();
    EXPECT_EQ(app::runFrames(*game, options), 0);
    // 0.5 s at 60 frames a second is 30 frames.
    EXPECT_EQ(game->engine().time().frameCount(), 30);
    EXPECT_NEAR(game->engine().time().timeExact(), 0.5, 1e-9);
    auto size = engine::pngSize(options.screenshotAtEnd);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->first, game->window()->pixelWidth());
    EXPECT_EQ(size->second, game->window()->pixelHeight());
}

TEST_F(FrameLoopTest, ScriptInputReachesTheFrameAndItsQuitStopsTheLoop) {
    std::filesystem::create_directories(folder);
    auto steps = app::parseScript("wait 0.05\ntap probe\nscreenshot " +
                                  (folder / "shot.png").string() + "\nquit\n");
    app::ScriptPlayer script(std::get<std::vector<app::ScriptStep>>(steps));
    game->play(&script);
    // No time limit is given, so the run returns only because the script's last step quits.
    EXPECT_EQ(app::runFrames(*game, fast()), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));
    // Scripted frames are exactly 1/60 s: the clock is a whole number of them.
    const double frames = game->engine().time().timeExact() * 60;
    EXPECT_NEAR(frames, game->engine().time().frameCount(), 1e-6);
}

TEST_F(FrameLoopTest, EngineQuitEndsTheLoop) {
    // Asked for before the loop starts, the quit still lets one frame run, where the ten seconds
    // allowed would be 600.
    game->engine().quit();
    EXPECT_EQ(app::runFrames(*game, fast(10)), 0);
    EXPECT_EQ(game->engine().time().frameCount(), 1);
}

TEST_F(FrameLoopTest, ClosedWindowRunsNoFrame) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // Unlike the engine's own quit, a window close already in the queue is seen before the first
    // frame, so the count stays 0.
    EXPECT_EQ(app::runFrames(*game, fast(10)), 0);
    EXPECT_EQ(game->engine().time().frameCount(), 0);
}

TEST_F(FrameLoopTest, MinimisedWindowRunsNoFramesUntilRestored) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    // Taken before the thread starts its sleep, so the restore event cannot come less than `away`
    // after it, however slowly the thread starts.
    const auto minimised = Clock::now();
    const auto away = std::chrono::milliseconds(300);
    std::thread later([away] {
        std::this_thread::sleep_for(away);
        SDL_Event restore{};
        restore.type = SDL_WINDOWEVENT;
        restore.window.event = SDL_WINDOWEVENT_RESTORED;
        SDL_PushEvent(&restore);
    });
    EXPECT_EQ(app::runFrames(*game, fast(0.1)), 0);
    later.join();
    ASSERT_TRUE(firstUpdate);
    // No frame can run before the window is back.
    EXPECT_GE(*firstUpdate - minimised, away);
    // 0.1 s is 6 frames: the 300 ms spent minimised do not use up the seconds asked for.
    EXPECT_EQ(game->engine().time().frameCount(), 6);
}

TEST_F(FrameLoopTest, FailedScreenshotIsReportedAndTheRunStillEnds) {
    auto options = fast(0.05);
    // The parent folder is never created, so the picture cannot be written. The run then returns 1
    // and logs a single error.
    options.screenshotAtEnd = (folder / "no-such-folder" / "end.png").string();
    EXPECT_EQ(app::runFrames(*game, options), 1);
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](auto& l) { return l.level == engine::LogLevel::error; }),
              1);
}

}  // namespace

// Reads "x", "y", "w" or "h" of the first element called `name` in a pairs-rects line.
float rectField(const std::string& line, const std::string& name, const std::string& field) {
    // Matching the opening brace and the whole quoted name finds the start of an element, not a
    // name that merely begins the same way. An element that is not in the line gives -1.
    const size_t at = line.find("{\"name\":\"" + name + "\"");
    if (at == std::string::npos) return -1;
    const size_t value = line.find("\"" + field + "\":", at);
    // The 3 stands for the two quotes and the colon around the field's name: for "x" the number
    // starts 1 + 3 = 4 characters on.
    return std::stof(line.substr(value + field.size() + 3));
}

TEST_F(FrameLoopTest, PrintedRectanglesAreWhereTapsLandAndComeOnlyWhenTheyChange) {
    auto options = fast(0.5);
    options.rects = true;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app::runFrames(*game, options), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // A still screen: one line, for the first frame.
    ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    ASSERT_EQ(out.rfind("pairs-rects {", 0), 0u) << out;
    const float x = rectField(out, "probe", "x") + rectField(out, "probe", "w") / 2;
    const float y = rectField(out, "probe", "y") + rectField(out, "probe", "h") / 2;
    // The probe is 400 by 400, so its printed width and height must agree whatever the scale from
    // canvas to window.
    EXPECT_NEAR(rectField(out, "probe", "w"), rectField(out, "probe", "h"), 0.2f);

    // Press and release go into separate runs of one frame each, so the button sees them in
    // different frames. The mouse position is a whole number in SDL, hence the rounding.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(std::lround(x));
        e.button.y = static_cast<int>(std::lround(y));
        SDL_PushEvent(&e);
        EXPECT_EQ(app::runFrames(*game, fast(1.0 / 60)), 0);
    }
    EXPECT_EQ(clicks, 1) << "a tap at the printed centre presses the probe";
}

// A scene loads at the end of a frame that drew the one before: its elements are placed by the
// next frame's layout, and a tap aimed at them before then lands on nothing.
TEST_F(FrameLoopTest, PrintedRectanglesOfANewSceneAreWhereItsLayoutPutsThem) {
    // The script's tap on the probe makes its listener load this scene.
    nextScene = "Listed";
    auto steps = app::parseScript("wait 0.05\ntap probe\nwait 0.2\nquit\n");
    app::ScriptPlayer script(std::get<std::vector<app::ScriptStep>>(steps));
    game->play(&script);
    auto options = fast();
    options.rects = true;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app::runFrames(*game, options), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    std::vector<float> tops;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"scene\":\"Listed\"") != std::string::npos)
            tops.push_back(rectField(line, "entry", "y"));
    // Without a line from the new scene the loop below would check nothing and pass.
    ASSERT_FALSE(tops.empty()) << out;
    // The last line comes from a settled screen, as 0.2 s is about 12 frames. An earlier line
    // printed before the layout ran would show another y, and one lacking the entry would give -1.
    for (float top : tops) EXPECT_EQ(top, tops.back()) << out;
}
