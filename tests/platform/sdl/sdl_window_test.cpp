/*
 * Opens host windows on SDL's headless drivers and checks the size they end up with when the
 * request is too small or too large. Each test fills in options, opens the fixture's host, then
 * compares its pixel size, the window's minimum size and the log; the fixture closes the host
 * afterwards.
 */
#include "sdl_test_support.h"

namespace {

bool logged(const sdltest::TestLog& log, const std::string& start) {
    for (const auto& [level, text] : log.lines)
        if (text.starts_with(start)) return true;
    return false;
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override { sdltest::useHeadlessDrivers(); }
    void TearDown() override { host.close(); }
    // The host's one window (SDL numbers windows from 1, and on across restarts).
    SDL_Window* window() const {
        for (Uint32 id = 1; id < 1000; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }

    sdltest::TestLog log;
    sdl::SdlHost host;
};

TEST_F(SdlWindowTest, ATooSmallWindowOpensAtTheSmallestLegibleSizeAndStaysAtLeastThat) {
    sdl::SdlOptions options;
    options.width = 240;
    options.height = 320;
    // Fitting is off, so the screen's size plays no part in the result.
    options.fitToDisplay = false;
    ASSERT_TRUE(host.open(options, log));
    EXPECT_EQ(host.pixelWidth(), sdl::kMinWindowWidth);
    EXPECT_EQ(host.pixelHeight(), sdl::kMinWindowHeight);
    EXPECT_TRUE(logged(log, "A 240 × 320 window is too small to read; opening it at 360 × 560"));
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window(), &w, &h);
    EXPECT_EQ(w, sdl::kMinWindowWidth);
    EXPECT_EQ(h, sdl::kMinWindowHeight);
}

TEST_F(SdlWindowTest, AWindowLargerThanTheScreenIsFittedKeepingItsProportions) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    // Video was started only to read the screen's bounds, and is released before the host opens.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdl::SdlOptions options;
    options.width = usable.w;  // as wide as the screen, and twice as tall
    options.height = usable.h * 2;
    ASSERT_TRUE(host.open(options, log));
    EXPECT_LE(host.pixelHeight(), usable.h);
    // Halving the height to fit halves the width too: on a 1000 × 800 screen, 1000 × 1600 becomes
    // 500 × 800. The margin of 1 allows for rounding.
    EXPECT_NEAR(host.pixelWidth(), usable.w / 2.0, 1);
    EXPECT_TRUE(logged(log, "A " + std::to_string(usable.w) + " × " + std::to_string(usable.h * 2) +
                                " window does not fit the screen"));

    int minW = 0, minH = 0;
    SDL_GetWindowMinimumSize(window(), &minW, &minH);
    EXPECT_LE(minH, host.pixelHeight()) << "the fitted window is not below its own minimum";
}

}  // namespace
