// What appears above a still scene, or happens to its window, reaches the screen: frames that
// change nothing are skipped, but these are not.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/game.h"
#include "platform/ads/ad_fill.h"
#include "platform/engine/ui.h"
#include "platform/sdl/sdl_renderer.h"
#include "testing/capture_log.h"

namespace {

// Each test begins with a real window holding one flat colour, at rest: the last frame drew
// nothing. Whatever is drawn after that comes from what the test itself does.
class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The drivers have to be chosen before the game is assembled, because SDL reads these
        // variables when it starts video and audio. The 1 replaces a value already set in the
        // environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app::GameSetup setup;
        setup.window = true;
        setup.assets = PAIRS_TEST_ASSETS_DIR;
        setup.ads.fill = *platform::parseAdFill("always");
        game = app::Game::assemble(setup, log);
        ASSERT_TRUE(game);
        game->engine().registerScene("Still", [](engine::Engine& e) {
            e.camera().backgroundColor = engine::Color::rgba8(10, 200, 10);
            e.createObject("Canvas").rect().stretch();
        });
        game->engine().loadSceneNow("Still");
        settle();
    }
    // Frames until one draws nothing.
    void settle() {
        for (int i = 0; i < 10; ++i) step();
        // A failed ASSERT here returns from this helper only. From SetUp it still keeps the test
        // body from running, but a test that calls settle() itself goes on.
        ASSERT_FALSE(game->engine().drewLastFrame());
    }
    void step() {
        game->step(1.0 / 60, {});
        // A skipped frame has nothing new to present, so the window keeps the last picture it was
        // given.
        if (game->engine().drewLastFrame()) game->window()->present();
    }
    // The colour comes back as 0xRRGGBB, so the scene's background of 10, 200, 10 reads as
    // 0x0ac80a.
    uint32_t centre() {
        sdl::PixelBuffer pixels;
        EXPECT_TRUE(game->window()->readPixels(pixels));
        return pixels.rgbAt(pixels.width / 2, pixels.height / 2);
    }

    // Members are destroyed in reverse order, so the log handed to the game outlives it.
    headless::CaptureLog log;
    std::unique_ptr<app::Game> game;
};

TEST_F(RedrawTest, AnAdvertAppearingOverAStillSceneIsDrawn) {
    EXPECT_EQ(centre(), 0x0ac80au);
    auto advert = game->ads().createInterstitial("test");
    advert->load({});
    bool drawn = false;
    for (int i = 0; i < 10 && !advert->isLoaded(); ++i) step();
    ASSERT_TRUE(advert->isLoaded());
    advert->show();
    for (int i = 0; i < 5; ++i) {
        step();
        // Gathered over all five frames, since the last of them may already have nothing new to
        // draw.
        drawn = drawn || game->engine().drewLastFrame();
    }
    EXPECT_TRUE(game->ads().interstitialShowing());
    EXPECT_TRUE(drawn);
    EXPECT_NE(centre(), 0x0ac80au) << "the advert covers the scene";
    game->ads().closeInterstitial();
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(centre(), 0x0ac80au) << "and is drawn away";
}

TEST_F(RedrawTest, AWindowThatLostWhatItShowedIsToldOnceAndDrawnWhole) {
    // Clears a loss noted while the window opened, so that the first answer in the loop can only
    // come from the pushed event.
    game->window()->takeContentLost();
    for (Uint8 event :
         {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
        SCOPED_TRACE(static_cast<int>(event));
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
        engine::InputFrame input;
        ASSERT_TRUE(game->window()->poll(input));
        EXPECT_TRUE(game->window()->takeContentLost());
        EXPECT_FALSE(game->window()->takeContentLost());
        game->engine().redrawAll();  // what the frame loop does with it
        game->step(1.0 / 60, {});
        EXPECT_TRUE(game->engine().drewLastFrame());
        EXPECT_TRUE(game->window()->renderer().drewWholeFrame());
        game->window()->present();
        // The next event must also meet a still scene, or a frame left over from this one could
        // pass for its redraw.
        settle();
    }
}

TEST_F(RedrawTest, AScreenshotOfAStillFrameShowsIt) {
    // Nothing was drawn in the last frames, and yet the window holds the scene.
    EXPECT_EQ(centre(), 0x0ac80au);
}

}  // namespace
