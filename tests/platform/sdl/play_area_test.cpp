#include "sdl_test_support.h"

namespace {

TEST(PlayAreaTest, PortraitWindowsAreAllColumnLandscapeOnesShowItInTheMiddle) {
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

// A landscape window: the canvas spans it, the screens keep their portrait column in its middle.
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

TEST_F(LandscapeWindowTest, TheCanvasSpansTheWindowAndTheColumnKeepsItsScale) {
    // The column is 576 pixels of 1024: 1080 units, so the window is 1920 units wide.
    EXPECT_EQ(host.canvasSize(), (engine::Vec2{1920, 1440}));
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 256;
    e.button.y = 192;  // a quarter across, a quarter down
    SDL_PushEvent(&e);
    engine::InputFrame in;
    ASSERT_TRUE(host.poll(in));
    EXPECT_NEAR(in.mousePosition.x, 480, 2);
    EXPECT_NEAR(in.mousePosition.y, 1080, 2);

    engine::Engine game({.log = &log, .resources = &host.resources()});
    game.setScreenSize(host.pixelWidth(), host.pixelHeight());
    EXPECT_EQ(game.canvasSize(), host.canvasSize());
    EXPECT_EQ(game.column(), (engine::Rect{420, 0, 1080, 1440}));
    game.camera().backgroundColor = engine::Color::rgba8(0x33, 0x66, 0x99);
    // A picture stretched over the whole canvas reaches the window's sides; the column does not.
    engine::Object& back = game.createObject("back");
    back.rect().stretch();
    engine::Object& spot = game.createObject("spot", &back);
    spot.rect().setAnchor({0, 0.5f});
    spot.rect().sizeDelta = {40, 40};
    spot.addComponent<engine::Image>().color = engine::Color::rgba8(0xff, 0xff, 0);
    engine::Object& page = game.createObject("page");
    page.rect().centreColumn(engine::Engine::kCanvasWidth);
    page.addComponent<engine::Image>().color = engine::Color::rgba8(0xff, 0xff, 0xff);
    game.frame(1.0 / 60, {}, &host.renderer());
    sdl::PixelBuffer pixels;
    ASSERT_TRUE(host.readPixels(pixels));
    ASSERT_EQ(pixels.width, 1024);
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(5, 384), 0xffff00)) << "the backdrop's left edge";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(100, 384), 0x336699)) << "beside the column";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(1000, 384), 0x336699));
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(230, 384), 0xffffff)) << "the column, x 224 to 800";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(790, 10), 0xffffff));

    // A dim layer over the whole column dims the window's sides too; a smaller one does not.
    engine::Object& dim = game.createObject("dim", &page);
    dim.rect().stretch();
    auto& shade = dim.addComponent<engine::Image>();
    shade.color = engine::Color::rgba8(0, 0, 0, 255);
    shade.coversWindow = true;
    engine::Object& strip = game.createObject("strip", &page);
    strip.rect().stretch(0, 0, 0, 1000);  // the bottom of the column, its full width
    auto& band = strip.addComponent<engine::Image>();
    band.color = engine::Color::rgba8(0xff, 0, 0);
    band.coversWindow = true;
    engine::Object& card = game.createObject("card", &page);
    card.rect().sizeDelta = {200, 200};
    auto& inside = card.addComponent<engine::Image>();
    inside.color = engine::Color::rgba8(0, 0xff, 0);
    inside.coversWindow = true;
    game.frame(1.0 / 60, {}, &host.renderer());
    ASSERT_TRUE(host.readPixels(pixels));
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(5, 10), 0x000000)) << "the left side, dimmed";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(1020, 10), 0x000000)) << "the right side, dimmed";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(5, 760), 0xff0000)) << "a band at the bottom, widened";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(5, 300), 0x000000)) << "but only as high as it is";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(512, 384), 0x00ff00)) << "a card keeps its size";
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(400, 384), 0x000000));

    // A change that leaves what covers the window as it was redraws only its own box (a clock
    // ticking over a backdrop); a cover that changes redraws the window's sides as well.
    auto& mark = game.createObject("mark", &page).addComponent<engine::Image>();
    mark.object().rect().sizeDelta = {20, 20};
    mark.object().rect().anchoredPosition = {0, 300};
    host.present();
    game.frame(1.0 / 60, {}, &host.renderer());
    host.present();
    mark.color = engine::Color::rgba8(0xff, 0, 0xff);
    game.frame(1.0 / 60, {}, &host.renderer());
    EXPECT_FALSE(host.renderer().drewWholeFrame());
    host.present();
    shade.color = engine::Color::rgba8(0, 0, 0x80);
    game.frame(1.0 / 60, {}, &host.renderer());
    EXPECT_TRUE(host.renderer().drewWholeFrame());
    ASSERT_TRUE(host.readPixels(pixels));
    EXPECT_TRUE(sdltest::near(pixels.rgbAt(5, 10), 0x000080)) << "the left side, as the dim is";
}

}  // namespace
