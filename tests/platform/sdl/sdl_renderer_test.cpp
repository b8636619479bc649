/*
 * Draws small scenes with the SDL renderer and checks the pixels read back, along with the
 * renderer's counters for text renders, picture bakes and loads. Tests place boxes in canvas
 * units, attach pictures or labels, draw, then sample single points or measure the bounds of
 * everything that is not background. Later tests animate scales over many frames and compare the
 * frame left on screen with the same one redrawn whole, byte for byte. The pixel buffer is shared
 * by the helpers and overwritten by each new reading, so a test that compares two frames has to
 * copy the first.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/engine/asset_folder.h"
#include "platform/sdl/font_face.h"
#include "sdl_test_support.h"

namespace {

using engine::Color;
using engine::TextAlign;
using sdltest::near;

// The same colour as the camera's, as 0xRRGGBB. Ink is found by exact comparison with it, so the
// two must change together.
constexpr uint32_t kBackground = 0x336699;

class SdlRendererTest : public sdltest::HostScene {
protected:
    void SetUp() override {
        HostScene::SetUp();
        engine->camera().backgroundColor = Color::rgba8(0x33, 0x66, 0x99);
    }

    // Shrinking is turned off so that the text keeps the size asked for. The test of shrinking
    // turns it back on.
    engine::Text& label(engine::Object& o, std::string text, float size, Color color,
                        TextAlign align = TextAlign::middleCenter) {
        auto& t = o.addComponent<engine::Text>();
        t.text = std::move(text);
        t.fontSize = size;
        t.color = color;
        t.alignment = align;
        t.shrinkToFit = false;
        return t;
    }

    // Bounds, in canvas units, of the pixels that are not the background colour.
    struct Ink {
        // The bounds start inside out so that the first pixel found sets all four. With a count of
        // 0 they mean nothing, so check the count first.
        int count = 0;
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    };
    // Judges each pixel by its centre, so a pixel cut by the limits counts only if its middle lies
    // within them.
    Ink inkWithin(float x0, float y0, float x1, float y1) const {
        Ink ink;
        float s = pixels.width / engine::Engine::kCanvasWidth;
        for (int py = 0; py < pixels.height; ++py) {
            for (int px = 0; px < pixels.width; ++px) {
                // Pixel rows run down while canvas y runs up, hence the flip. At half a pixel per
                // unit, column 50 has its centre at (50 + 0.5) / 0.5 = 101.
                float x = (px + 0.5f) / s, y = (pixels.height - py - 0.5f) / s;
                if (x < x0 || x > x1 || y < y0 || y > y1) continue;
                if (pixels.rgbAt(px, py) == kBackground) continue;
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::min(ink.bottom, y);
                ink.top = std::max(ink.top, y);
            }
        }
        return ink;
    }
    Ink allInk() const { return inkWithin(-1e9f, -1e9f, 1e9f, 1e9f); }
};

TEST_F(SdlRendererTest, EmptyCanvasShowsTheCameraColour) {
    drawFrame();
    float top = engine->canvasSize().y;
    // One unit inside each corner, so that every sample still falls on the window.
    for (auto [x, y] : {std::pair{1.f, 1.f}, {1079.f, 1.f}, {1.f, top - 1}, {1079.f, top - 1}})
        EXPECT_EQ(at(x, y), kBackground) << x << "," << y;
}

TEST_F(SdlRendererTest, TitlePictureFromTheGameAssetsIsDrawn) {
    engine::AssetFolder gameAssets(PAIRS_TEST_ASSETS_DIR);
    std::string name = "titulo_en";
    if (!gameAssets.pictureSize(name)) {
        std::error_code ignored;
        // With an error code a missing folder yields an empty loop instead of an exception, and
        // the test is then skipped below.
        for (auto& f : std::filesystem::directory_iterator(gameAssets.root() / "pictures", ignored))
            if (f.path().extension() == ".png") name = f.path().stem().string();
    }
    if (!gameAssets.pictureSize(name)) GTEST_SKIP() << "no picture built in the assets folder";
    // The scene loads from its own temporary folder, so the picture has to be there before it is
    // first drawn.
    std::filesystem::copy_file(gameAssets.picturePath(name), assets / "pictures" / (name + ".png"));

    auto& o = box(140, 900, 800, 400);
    image(o, name.c_str()).preserveAspect = true;
    drawFrame();
    Ink ink = inkWithin(140, 900, 940, 1300);
    EXPECT_GT(ink.count, 1000) << name;
    // The box starts at 900, so the strip up to 880 stays empty unless the picture spills out
    // below.
    EXPECT_EQ(inkWithin(0, 0, 1080, 880).count, 0);
}

TEST_F(SdlRendererTest, TintAndAlphaBlendOverWhatIsBelow) {
    image(box(100, 100, 200, 200), "white", {1, 0, 0, 0.5f});
    // Without a picture the rectangle is filled with the plain colour.
    image(box(400, 100, 200, 200), nullptr, {0, 1, 0, 1});
    auto& faded = box(700, 100, 200, 200);
    faded.addComponent<engine::OpacityGroup>().alpha = 0.5f;
    image(box(0, 0, 200, 200, &faded), "white", {1, 1, 1, 1});
    drawFrame();
    // Half red over 0x336699 gives (255 + 51) / 2 = 153 = 0x99 for red, 102 / 2 = 51 = 0x33 for
    // green and about 77 = 0x4d for blue. The white picture in the half-opaque group works out
    // alike: 0x99, 0xb2, 0xcc.
    EXPECT_TRUE(near(at(200, 200), 0x99334d)) << std::hex << at(200, 200);
    EXPECT_TRUE(near(at(500, 200), 0x00ff00)) << std::hex << at(500, 200);
    EXPECT_TRUE(near(at(800, 200), 0x99b2cc)) << std::hex << at(800, 200);
    EXPECT_EQ(at(350, 200), kBackground);
}

TEST_F(SdlRendererTest, CutPictureCountsRowsFromTheBottom) {
    auto& o = box(100, 100, 400, 400);
    auto& img = image(o, "halves");
    // Keeps the ten rows from y = 0, which are the red ones at the bottom. Were rows counted from
    // the top, the box would come out blue.
    img.picture = engine::Picture::cut(img.picture, {0, 0, 20, 10}, {0.5f, 0.5f}, 100);
    drawFrame();
    for (float y : {120.f, 300.f, 480.f}) EXPECT_TRUE(near(at(300, y), 0xff0000)) << y;
}

TEST_F(SdlRendererTest, RotationsTurnAndSquashAboutThePivot) {
    struct Case {
        engine::Vec3 rotation;
        engine::Vec2 inside, outside;
    };
    // A 400 x 60 bar centred at (540, 960): turned about z it stands up; turned 60 degrees
    // about x a 200 x 400 block shows half its height.
    const Case cases[] = {
        {{0, 0, 90}, {540, 1140}, {720, 960}},
        {{60, 0, 0}, {540, 1040}, {540, 1130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation.x);
        engine::Object& o = engine->createObject("turned", root);
        // The bar's ends reach 200 from the centre, so upright it covers (540, 1140) and leaves
        // (720, 960) bare. The block's height becomes 400 * cos 60 = 200, from 860 to 1060, which
        // takes in 1040 but not 1130.
        o.rect().sizeDelta = c.rotation.z != 0 ? engine::Vec2{400, 60} : engine::Vec2{200, 400};
        // The position is measured from the middle of the canvas, so this puts the centre at
        // height 960 whatever the canvas height is.
        o.rect().anchoredPosition = {0, 960 - engine->canvasSize().y / 2};
        o.rect().rotation = c.rotation;
        image(o, nullptr, {1, 1, 0, 1});
        drawFrame();
        EXPECT_TRUE(near(at(c.inside.x, c.inside.y), 0xffff00));
        EXPECT_EQ(at(c.outside.x, c.outside.y), kBackground);
        // Otherwise this shape would still be drawn in the next case and could cover its outside
        // point.
        engine->destroy(o);
    }
}

TEST_F(SdlRendererTest, TurnedPictureKeepsItsOrientation) {
    // Blue on top, red below; turned a quarter to the left, blue is on the left.
    engine::Object& o = engine->createObject("turned", root);
    o.rect().sizeDelta = {300, 300};
    o.rect().anchoredPosition = {0, 960 - engine->canvasSize().y / 2};
    o.rect().rotation = {0, 0, 90};
    image(o, "halves");
    drawFrame();
    // The square spans 390 to 690 across, so 460 lies in its left half and 620 in its right. Its
    // top is at 1110, below the last sample.
    EXPECT_TRUE(near(at(460, 960), 0x0000ff)) << std::hex << at(460, 960);
    EXPECT_TRUE(near(at(620, 960), 0xff0000)) << std::hex << at(620, 960);
    EXPECT_EQ(at(540, 1140), kBackground);
}

TEST_F(SdlRendererTest, NineSliceKeepsItsCornersWhenStretched) {
    auto& img = image(box(0, 0, 600, 300), "frame");
    img.sliceBorder = 10;
    img.sliceScale = 3;  // corners 30 units square
    drawFrame();
    EXPECT_TRUE(near(at(15, 15), 0xff0000));
    EXPECT_TRUE(near(at(585, 285), 0xff0000));
    EXPECT_TRUE(near(at(60, 15), 0x00ff00));  // a stretched corner would still be red here
    EXPECT_TRUE(near(at(15, 60), 0x00ff00));
    EXPECT_TRUE(near(at(300, 150), 0x0000ff));
}

TEST_F(SdlRendererTest, PreservedAspectFitsAWidePictureAlongThePivot) {
    auto& centred = box(300, 300, 400, 400);
    // The position stays at (300, 300) but now names the box's centre, so the box spans 100 to 500
    // both ways. The spare height is then split evenly, leaving 130 and 470 both bare. With the
    // pivot at the bottom all the spare height lies above, so 130 is covered in the other box.
    centred.rect().pivot = {0.5f, 0.5f};
    image(centred, "wide").preserveAspect = true;
    image(box(600, 100, 400, 400), "wide").preserveAspect = true;  // pivot at the bottom
    drawFrame();
    EXPECT_TRUE(near(at(300, 300), 0x00ff00));
    EXPECT_EQ(at(300, 130), kBackground);
    EXPECT_EQ(at(300, 470), kBackground);
    EXPECT_TRUE(near(at(800, 130), 0x00ff00));
    EXPECT_EQ(at(800, 470), kBackground);
}

TEST_F(SdlRendererTest, OutlineDrawsAnOffsetCopyBehindInItsColour) {
    auto& o = box(300, 300, 200, 200);
    image(o, "white");
    auto& outline = o.addComponent<engine::Outline>();
    outline.effectColor = {0, 0, 0, 1};
    // Black is expected on both sides of the white box, which spans 300 to 500. Copies shifted by
    // 12 reach from 288 to 512, so 294 and 506 are black and 280 is clear.
    outline.effectDistance = {12, -12};
    drawFrame();
    EXPECT_TRUE(near(at(400, 400), 0xffffff));
    EXPECT_TRUE(near(at(294, 400), 0x000000));
    EXPECT_TRUE(near(at(506, 400), 0x000000));
    EXPECT_EQ(at(280, 400), kBackground);
}

TEST_F(SdlRendererTest, LabelGlyphsAreInItsColourAndInsideItsRectangle) {
    label(box(140, 1000, 800, 140), "Hola ¿Qué tal? «Ñ»", 70, {1, 0, 0, 1});
    drawFrame();
    Ink inside = inkWithin(140, 1000, 940, 1140);
    EXPECT_GT(inside.count, 500);
    // Equal counts mean that no glyph pixel fell outside the rectangle.
    EXPECT_EQ(allInk().count, inside.count);
    // Counts only nearly pure red. Smoothed glyph edges are mixed with the background, so just the
    // strokes' cores pass.
    int red = 0;
    for (float y = 1000; y < 1140; y += 1)
        for (float x = 140; x < 940; x += 1) red += near(at(x, y), 0xff0000, 10);
    EXPECT_GT(red, 200);
    // Centred: the ink's middle is near the rectangle's.
    EXPECT_NEAR((inside.left + inside.right) / 2, 540, 12);
    EXPECT_NEAR((inside.bottom + inside.top) / 2, 1070, 14);
}

TEST_F(SdlRendererTest, AlignmentPlacesTheBlockInItsCorner) {
    struct Case {
        TextAlign align;
        bool left, bottom;
    };
    for (Case c :
         {Case{TextAlign::upperLeft, true, false}, Case{TextAlign::lowerRight, false, true},
          Case{TextAlign::lowerLeft, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        auto& o = box(100, 100, 800, 400);
        label(o, "Ab", 60, {1, 1, 1, 1}, c.align);
        drawFrame();
        Ink ink = allInk();
        ASSERT_GT(ink.count, 0);
        // The rectangle spans 100 to 900 across and 100 to 500 up. The vertical limits are looser
        // at the bottom because "Ab" has no descender and so sits above the line's foot.
        if (c.left)
            EXPECT_LT(ink.left, 110);
        else
            EXPECT_GT(ink.right, 880);
        if (c.bottom)
            EXPECT_LT(ink.bottom, 125);
        else
            EXPECT_GT(ink.top, 480);
        // allInk() measures the whole window, so the next case needs this label gone.
        engine->destroy(o);
    }
}

TEST_F(SdlRendererTest, LongLabelWrapsAtSpacesWithinItsWidth) {
    label(box(300, 400, 480, 1000), "one two three four five six seven eight", 50, {1, 1, 1, 1});
    drawFrame();
    Ink ink = allInk();
    EXPECT_GE(ink.left, 300);
    EXPECT_LE(ink.right, 780);
    EXPECT_GT(ink.top - ink.bottom, 150);  // three lines or more
}

TEST_F(SdlRendererTest, ExplicitBreaksStartNewLines) {
    auto& t = label(box(100, 400, 880, 600), "A\nB\nC", 50, {1, 1, 1, 1});
    // With wrapping off only the line feeds can split the text. Ink narrower than 60 units then
    // shows single letters stacked up.
    t.wrap = false;
    drawFrame();
    Ink ink = allInk();
    EXPECT_LT(ink.right - ink.left, 60);
    EXPECT_GT(ink.top - ink.bottom, 120);
}

TEST_F(SdlRendererTest, ShrinkToFitKeepsALongLabelInsideItsRectangle) {
    auto& t =
        label(box(300, 800, 480, 100), "Configuración de la partida rápida", 80, {1, 1, 1, 1});
    // At 80 units this text is far too wide for 480, so it can stay on one screen box only by
    // going down towards the minimum of 10.
    t.shrinkToFit = true;
    t.minFontSize = 10;
    drawFrame();
    Ink ink = allInk();
    EXPECT_GT(ink.count, 100);
    EXPECT_GE(ink.left, 300);
    EXPECT_LE(ink.right, 780);
    EXPECT_GE(ink.bottom, 800);
    EXPECT_LE(ink.top, 900);
}

TEST_F(SdlRendererTest, UnchangedLabelsAreNotRenderedAgainAndOldOnesAreDropped) {
    auto& o = box(100, 100, 800, 200);
    auto& t = label(o, "Puntos: 10", 50, {1, 1, 1, 1});
    auto& renderer = host.renderer();
    drawFrame();
    size_t first = renderer.textRenders();
    EXPECT_EQ(first, 1u);
    drawFrame();
    drawFrame();
    EXPECT_EQ(renderer.textRenders(), first);
    t.color = {1, 0, 0, 1};  // colour is applied when drawing: no new render
    drawFrame();
    EXPECT_EQ(renderer.textRenders(), first);
    t.text = "Puntos: 11";
    drawFrame();
    EXPECT_EQ(renderer.textRenders(), first + 1);
    // The old wording stays cached for a while, next to the new one.
    EXPECT_EQ(renderer.cachedTexts(), 2u);
    // Outlasts the time an unused text is kept. The wording on screen must survive even though
    // nothing changes in these frames.
    for (long i = 0; i < sdl::TextCache::kUnusedFrames + 60; ++i)
        engine->frame(1.0 / 60, {}, &renderer);
    EXPECT_EQ(renderer.cachedTexts(), 1u);
}

TEST_F(SdlRendererTest, PicturesAreScaledOnceAndRedoneOnlyWhenTheirLookChanges) {
    auto& img = image(box(100, 100, 120, 160), "frame", {1, 0.8f, 0.5f, 1});
    auto& renderer = host.renderer();
    drawFrame();
    size_t first = renderer.pictureBakes();
    EXPECT_EQ(first, 1u);
    img.color.a = 0.5f;  // fading is applied when copying
    drawFrame();
    drawFrame();
    EXPECT_EQ(renderer.pictureBakes(), first);
    // Unlike alpha, the tint is part of the baked pixels, so changing it needs a new bake.
    img.color.g = 0.2f;
    drawFrame();
    EXPECT_EQ(renderer.pictureBakes(), first + 1);
    // Shown once, a picture is read only as it is baked; shown again, it is read whole and kept.
    EXPECT_EQ(renderer.pictureLoads(), 2u);
    img.color.g = 0.4f;
    drawFrame();
    EXPECT_EQ(renderer.pictureBakes(), first + 2);
    EXPECT_EQ(renderer.pictureLoads(), 2u);
}

// A card popping in with an overshoot and a tile turning change their drawn size on every
// frame: they are drawn from a few bakes, scaled, and the frame after they stop shows what they
// show drawn afresh.
TEST_F(SdlRendererTest, PicturesChangingSizeAreDrawnFromFewBakesAndExactlyAtRest) {
    engine::Object& card = box(540, 800, 600, 600);
    card.rect().pivot = {0.5f, 0.5f};
    auto& plate = image(card, "frame", {1, 0.9f, 0.8f, 1});
    plate.sliceBorder = 10;
    // Half a pixel off whole pixels: each copy's slice edges round differently.
    card.addComponent<engine::Outline>().effectDistance = {3, -3};
    engine::Object& tile = box(200, 1500, 200, 200);
    tile.rect().pivot = {0.5f, 0.5f};
    image(tile, "sides");
    auto& renderer = host.renderer();
    auto frame = [&] {
        engine->frame(1.0 / 60, {}, &renderer);
        host.present();
    };
    // Gets the first bakes done, so that the count below covers only the animation.
    frame();
    const size_t before = renderer.pictureBakes();
    constexpr int kFrames = 40;
    for (int i = 0; i < kFrames; ++i) {
        const float t = static_cast<float>(i) / (kFrames - 1);
        // The scale climbs from 0.02 to 1.1 at t = 0.8, then settles to 1 at t = 1. Starting above
        // 0 keeps the card from having no size.
        const float s = t < 0.8f ? 0.02f + 1.08f * t / 0.8f : 1.1f - 0.1f * (t - 0.8f) / 0.2f;
        card.rect().scale = {s, s, 1};
        // Over halfway, it shows mirrored.
        const float turn = std::cos(3.14159f * t);
        // The turn runs from 1 to -1. Its size is held at 0.02 or more so the tile does not vanish
        // edge-on, and copysign keeps the sign that mirrors it.
        tile.rect().scale = {std::copysign(std::max(0.02f, std::fabs(turn)), turn), 1, 1};
        frame();
        if (turn < -0.6f) {
            ASSERT_TRUE(host.readPixels(pixels));
            // Samples halfway from the centre to each edge. At a turn of -0.8 the tile reaches 80
            // units each way, so the points are at 160 and 240.
            ASSERT_TRUE(near(at(200 - 50 * -turn, 1500), 0xff0000)) << t;
            ASSERT_TRUE(near(at(200 + 50 * -turn, 1500), 0x0000ff)) << t;
        }
        if (i == kFrames / 2) {
            // Stretched, the plate's pieces still meet: its blue middle is whole.
            ASSERT_TRUE(host.readPixels(pixels));
            // The scale here is about 0.71, so half the side is about 214, and taking off 20 keeps
            // the samples clear of the border. The expected blue is the plate's tint: 0.8 * 255 =
            // 204 = 0xcc.
            const float half = 300 * s - 20;
            for (float x = 540 - half; x <= 540 + half; x += 2)
                for (float y = 800 - half; y <= 800 + half; y += 2)
                    ASSERT_TRUE(near(at(x, y), 0x0000cc, 12)) << x << ", " << y;
        }
    }
    // A handful for each look (the plate, its outline, the tile), not one per frame and copy.
    EXPECT_LE(renderer.pictureBakes() - before, 30u) << "drawn at " << kFrames << " sizes";
    // No scale changes before this frame, so here the stretched copies have to give way to exact
    // ones.
    frame();
    sdl::PixelBuffer atRest;
    ASSERT_TRUE(host.readPixels(atRest));
    engine->redrawAll();
    frame();
    ASSERT_TRUE(host.readPixels(pixels));
    ASSERT_EQ(atRest.rgba.size(), pixels.rgba.size());
    size_t differ = 0;
    for (size_t i = 0; i < atRest.rgba.size(); ++i) differ += atRest.rgba[i] != pixels.rgba[i];
    EXPECT_EQ(differ, 0u);
}

// A tile turned face up is its upright look mirrored, pixel for pixel, whichever way it turned;
// the picture has no symmetry, a translucent edge and slices, and is stretched to its box.
TEST_F(SdlRendererTest, AMirroredPictureIsItsUprightDrawMirrored) {
    // Packs red, green, blue and alpha from the high byte down. The factors keep each channel
    // within a byte: 29 * 8 = 232, 19 * 12 = 228 and 6 * 36 = 216.
    sdltest::writePng(assets / "pictures" / "lopsided.png", 30, 20, [](int x, int y) {
        const uint32_t alpha = x == 0 || y == 19 ? 0x80 : 0xff;
        return uint32_t(x * 8) << 24 | uint32_t(y * 12) << 16 | uint32_t((x * y) % 7 * 36) << 8 |
               alpha;
    });
    struct Case {
        engine::Vec3 rotation;
        bool acrossX, acrossY;
        float slice;
    };
    const Case cases[] = {
        {{0, 180, 0}, true, false, 0},
        {{180, 0, 0}, false, true, 0},
        {{180, 180, 0}, true, true, 0},
        {{0, 180, 0}, true, false, 6},
    };
    // 230 x 136 canvas units about a centre on whole pixels: 115 x 68 pixels of a 30 x 20 picture.
    constexpr int kLeft = 100, kTop = 426, kWidth = 115, kHeight = 68;
    // Once the pivot is in the middle the box spans 200 to 430 across, which at half a pixel per
    // unit is columns 100 to 214.
    engine::Object& o = box(315, 1000, 230, 136);
    o.rect().pivot = {0.5f, 0.5f};
    auto& img = image(o, "lopsided");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rotation.x << ", " << c.rotation.y << " / " << c.slice);
        img.sliceBorder = c.slice;
        o.rect().rotation = {};
        drawFrame();
        // A copy, because the next drawFrame() overwrites the shared buffer.
        const sdl::PixelBuffer upright = pixels;
        o.rect().rotation = c.rotation;
        drawFrame();
        int differ = 0, inked = 0;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                const bool inside =
                    x >= kLeft && x < kLeft + kWidth && y >= kTop && y < kTop + kHeight;
                // Reflects a column within the box: 314 - x sends 100 to 214 and back. Pixels
                // outside are compared with themselves, so nothing around the box may change
                // either.
                const int fx = inside && c.acrossX ? 2 * kLeft + kWidth - 1 - x : x;
                const int fy = inside && c.acrossY ? 2 * kTop + kHeight - 1 - y : y;
                differ += pixels.rgbAt(x, y) != upright.rgbAt(fx, fy);
                inked += pixels.rgbAt(x, y) != kBackground;
            }
        }
        EXPECT_EQ(differ, 0);
        // All 115 * 68 = 7820 pixels must be covered, the translucent edge included. Without this,
        // two empty frames would also match.
        EXPECT_EQ(inked, kWidth * kHeight);
    }
}

// A card popping in: it grows from 0.6 past its size and settles back, with its shadow; the
// frames it is drawn at rest in, and the same frame drawn anew, as pixels.
class PoppingCard : public SdlRendererTest {
protected:
    void SetUp() override {
        SdlRendererTest::SetUp();
        card = &box(540, 800, 600, 400);
        card->rect().pivot = {0.5f, 0.5f};
        image(*card, "frame", {1, 0.9f, 0.8f, 1}).sliceBorder = 10;
        card->addComponent<engine::Outline>().effectDistance = {3, -3};
        card->rect().scale = {0.6f, 0.6f, 1};
    }
    void frame() {
        engine->frame(1.0 / 60, {}, &host.renderer());
        host.present();
    }
    // Bakes made from the first frame of the pop to the end of it.
    size_t pop() {
        // Draws the starting size first, so its bakes are not counted as part of the pop.
        frame();
        const size_t before = host.renderer().pictureBakes();
        constexpr int kFrames = 27;
        for (int i = 1; i <= kFrames; ++i) {
            const float t = static_cast<float>(i) / kFrames;
            // Rises from 0.6 to 1.1 at t = 0.7 and comes back to 1 on the last frame.
            const float s = t < 0.7f ? 0.6f + 0.5f * t / 0.7f : 1.1f - 0.1f * (t - 0.7f) / 0.3f;
            card->rect().scale = {s, s, 1};
            frame();
        }
        return host.renderer().pictureBakes() - before;
    }
    // Counts the values that differ between the frame on screen and the same scene redrawn whole.
    // Buffers of unequal size give SIZE_MAX, which also stops the loop from reading past the end.
    // It draws a frame itself, so take any bake count before calling it.
    size_t differsFromRedrawn() {
        sdl::PixelBuffer shown;
        EXPECT_TRUE(host.readPixels(shown));
        engine->redrawAll();
        frame();
        EXPECT_TRUE(host.readPixels(pixels));
        size_t differ = shown.rgba.size() == pixels.rgba.size() ? 0 : SIZE_MAX;
        for (size_t i = 0; differ != SIZE_MAX && i < shown.rgba.size(); ++i)
            differ += shown.rgba[i] != pixels.rgba[i];
        return differ;
    }
    engine::Object* card = nullptr;
};

TEST_F(PoppingCard, IsBakedOnTheWayAtTheSizeItComesToRestAt) {
    pop();
    // Once still, it is drawn from the bake it was drawn from on the way: none more.
    const size_t before = host.renderer().pictureBakes();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(host.renderer().pictureBakes(), before);
    EXPECT_EQ(differsFromRedrawn(), 0u);
}

TEST_F(PoppingCard, AFrameOutOfTimeForBakesLeavesTheShadowsBakeForTheNext) {
    using namespace std::chrono_literals;
    frame();
    // No time at all: one bake a frame, however many the card and its shadow need.
    host.renderer().setPrepareBudget(0s);
    size_t most = 0, last = host.renderer().pictureBakes();
    card->rect().scale = {0.6f, 0.6f, 1};
    for (int i = 1; i <= 27; ++i) {
        // Grows straight from 0.6 to 1 without overshoot, so nearly every frame asks for a size
        // not seen before.
        const float s = 0.6f + 0.4f * static_cast<float>(i) / 27;
        card->rect().scale = {s, s, 1};
        frame();
        // Running out of time must put off bakes, not the frame itself.
        ASSERT_FALSE(engine->frameHeld()) << "frame " << i;
        most = std::max(most, host.renderer().pictureBakes() - last);
        last = host.renderer().pictureBakes();
    }
    // Exactly 1 says two things: no frame baked more, and at least one frame did bake.
    EXPECT_EQ(most, 1u);
    // These still frames give the postponed bakes time to catch up, one per frame, before the
    // pixels are compared.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(differsFromRedrawn(), 0u);
}

// A web address's underscore sits lower than the face's descent at some sizes: it must hang
// below the label rather than vanish ("privacy_policy.html" read "privacy policy.html").
TEST_F(SdlRendererTest, AnUnderscoreAtTheFootOfALineIsDrawnWhole) {
    sdl::FontFace font;
    std::string error;
    ASSERT_TRUE(font.open(sdl::findSystemFont("DejaVuSans.ttf"), error)) << error;
    engine::Text& t = label(box(100, 900, 600, 300), "_", 40, {1, 1, 1, 1});
    // Pixels per canvas unit. Dividing by it below makes the label come out at exactly px pixels:
    // at a scale of 0.5, 8 pixels need a font size of 16.
    const float scale = static_cast<float>(host.pixelWidth()) / engine::Engine::kCanvasWidth;
    for (int px = 8; px <= 40; ++px) {
        SCOPED_TRACE(px);
        t.fontSize = static_cast<float>(px) / scale;
        drawFrame();
        // The reference: the same glyph straight from the font, with no label box to cut it. The
        // test owns the surface and frees it once counted.
        SDL_Surface* line = font.renderLine("_", px);
        ASSERT_NE(line, nullptr);
        // Alpha is the top byte of each pixel. Counting from 96 up leaves out faint edge pixels,
        // and the pitch is in bytes, hence the division by 4.
        int inked = 0;
        for (int y = 0; y < line->h; ++y)
            for (int x = 0; x < line->w; ++x)
                inked += (static_cast<const uint32_t*>(line->pixels)[y * (line->pitch / 4) + x] >>
                          24) >= 96;
        SDL_FreeSurface(line);
        // The label may have more ink, as faint edges count there too. Less would mean that part
        // of the stroke was cut off.
        EXPECT_GE(inkWithin(100, 900, 700, 1200).count, inked);
    }
}

TEST_F(SdlRendererTest, SystemFontHasEveryAccentOfTheSixLanguages) {
    auto path = sdl::findSystemFont("DejaVuSans.ttf");
    ASSERT_FALSE(path.empty());
    sdl::FontFace font;
    std::string error;
    ASSERT_TRUE(font.open(path, error)) << error;
    // An empty result means the face has a glyph for each character listed; otherwise the failure
    // names the ones it lacks.
    EXPECT_EQ(
        font.missingGlyphs("áéíóúüñÁÉÍÓÚÜÑ¿¡àâæçèéêëîïôœùûüÿÀÂÆÇÈÊËÎÏÔŒÙÛŸäöüßẞÄÖÜìòÌÒãõÃÕ«»€’"),
        U"");
}

}  // namespace
