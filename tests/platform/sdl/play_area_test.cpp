#include "sdl_test_support.h"

namespace {

TEST(PlayAreaTest, PortraitWindowsAreAllCanvasLandscapeOnesShowItInTheMiddle) {
    struct Case {
        int w, h;
        sdl::PixelArea area;
    };
    for (Case c : {Case{540, 960, {0, 0, 540, 960}},
                   {768, 1024, {0, 0, 768, 1024}},
                   {1024, 768, {224, 0, 576, 768}},
                   {1920, 1080, {555, 0, 810, 1080}}}) {
        sdl::PixelArea a = sdl::playArea(c.w, c.h);
        EXPECT_EQ(a.x, c.area.x) << c.w << "x" << c.h;
        EXPECT_EQ(a.w, c.area.w) << c.w << "x" << c.h;
        EXPECT_EQ(a.h, c.area.h) << c.w << "x" << c.h;
    }
}

// A landscape window: the game keeps its portrait canvas, drawn and tapped in the middle.
class LandscapeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdltest::useHeadlessDrivers();
        sdl::SdlOptions options;
        options.width = 1024;
        options.height = 768;
        options.fitToDisplay = false;
        ASSERT_TRUE(host.open(options, log));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { host.close(); }

    sdltest::TestLog log;
    sdl::SdlHost host;
};

TEST_F(LandscapeWindowTest, TheCanvasStaysPortraitAndTapsLandWhereItIsDrawn) {
    EXPECT_EQ(host.canvasSize(), (engine::Vec2{1080, 1440}));
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 512;
    e.button.y = 192;  // half way across, a quarter down
    SDL_PushEvent(&e);
    engine::InputFrame in;
    ASSERT_TRUE(host.poll(in));
    EXPECT_NEAR(in.mousePosition.x, 540, 2);
    EXPECT_NEAR(in.mousePosition.y, 1080, 2);

    engine::Engine game({.log = &log, .resources = &host.resources()});
    game.setScreenSize(host.pixelWidth(), host.pixelHeight());
    game.camera().backgroundColor = engine::Color::rgba8(0x33, 0x66, 0x99);
    engine::Object& page = game.createObject("page");
    page.rect().stretch();
    page.addComponent<engine::Image>().color = engine::Color::rgba8(0xff, 0xff, 0xff);
    game.frame(1.0 / 60, {}, &host.renderer());
    sdl::PixelBuffer pixels;
    ASSERT_TRUE(host.readPixels(pixels));
    ASSERT_EQ(pixels.width, 1024);
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(100, 384), 0x336699)) << "the side bars";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(1000, 384), 0x336699));
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(230, 384), 0xffffff)) << "the canvas, x 224 to 800";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(790, 10), 0xffffff));

    // A dim layer over the whole canvas dims the side bars too; a smaller one does not.
    engine::Object& dim = game.createObject("dim");
    dim.rect().stretch();
    auto& shade = dim.addComponent<engine::Image>();
    shade.color = engine::Color::rgba8(0, 0, 0, 255);
    shade.coversWindow = true;
    engine::Object& strip = game.createObject("strip");
    strip.rect().stretch(0, 0, 0, 1000);  // the bottom of the canvas, its full width
    auto& band = strip.addComponent<engine::Image>();
    band.color = engine::Color::rgba8(0xff, 0, 0);
    band.coversWindow = true;
    engine::Object& card = game.createObject("card");
    card.rect().sizeDelta = {200, 200};
    auto& inside = card.addComponent<engine::Image>();
    inside.color = engine::Color::rgba8(0, 0xff, 0);
    inside.coversWindow = true;
    game.frame(1.0 / 60, {}, &host.renderer());
    ASSERT_TRUE(host.readPixels(pixels));
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(5, 10), 0x000000)) << "the left bar, dimmed";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(1020, 10), 0x000000)) << "the right bar, dimmed";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(5, 760), 0xff0000)) << "a band at the bottom, widened";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(5, 300), 0x000000)) << "but only as high as it is";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(512, 384), 0x00ff00)) << "a card keeps its size";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(400, 384), 0x000000));
}

}  // namespace
