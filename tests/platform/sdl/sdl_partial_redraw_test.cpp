// The software renderer keeps its frame and redraws only what changed: every pixel must come
// out as a whole redraw would have drawn it.
#include "sdl_test_support.h"

namespace {

using engine::Color;

class PartialRedrawTest : public sdltest::HostScene {
protected:
    void SetUp() override {
        HostScene::SetUp();
        engine->camera().backgroundColor = Color::rgba8(0x33, 0x66, 0x99);
        // Overlapping see-through pictures, a turned one, a sliced one, a scaled label and a
        // plain one: every way the renderer draws.
        image(box(100, 100, 500, 500), "halves", {1, 1, 1, 0.6f});
        image(box(300, 300, 400, 300), "frame", {0.8f, 1, 0.6f, 0.7f}).sliceBorder = 10;
        turned = &box(450, 900, 300, 200);
        image(*turned, "wide", {1, 1, 1, 0.8f});
        turned->rect().rotation.z = 20;
        engine::Object& small = box(100, 1200, 600, 120);
        small.rect().scale = {0.7f, 0.7f, 1};
        label(small, "Réglages", 60);
        mover = &box(600, 300, 120, 120);
        image(*mover, "white", {1, 0.3f, 0.3f, 0.9f});
        clock = &label(box(200, 1500, 500, 100), "00:01.000", 56);
    }

    // Draws the change as the frames do, then the same frame drawn whole: both pixel for pixel.
    void expectSameAsWhole(const char* what) {
        SCOPED_TRACE(what);
        engine->frame(1.0 / 60, {}, &host.renderer());
        const bool partial =
            !host.renderer().drewWholeFrame() && !host.renderer().drawnAreas().empty();
        host.present();
        sdl::PixelBuffer kept;
        ASSERT_TRUE(host.readPixels(kept));
        engine->redrawAll();
        engine->frame(1.0 / 60, {}, &host.renderer());
        sdl::PixelBuffer whole;
        ASSERT_TRUE(host.readPixels(whole));
        host.present();
        ASSERT_EQ(kept.rgba.size(), whole.rgba.size());
        size_t differ = 0;
        for (size_t i = 0; i < kept.rgba.size(); ++i) differ += kept.rgba[i] != whole.rgba[i];
        EXPECT_EQ(differ, 0u);
        partials += partial;
    }

    engine::Object* turned = nullptr;
    engine::Object* mover = nullptr;
    engine::Text* clock = nullptr;
    int partials = 0;
};

TEST_F(PartialRedrawTest, RedrawingOnlyWhatChangedGivesTheWholeFramesPixels) {
    ASSERT_TRUE(host.renderer().keepsFrame());
    engine->frame(1.0 / 60, {}, &host.renderer());
    host.present();
    engine->frame(1.0 / 60, {}, &host.renderer());
    EXPECT_FALSE(engine->drewLastFrame()) << "nothing changed";

    clock->text = "00:01.016";
    expectSameAsWhole("the clock");
    mover->rect().anchoredPosition = {560, 330};  // over the see-through pictures
    expectSameAsWhole("a moved picture");
    mover->getComponent<engine::Image>()->color.a = 0.4f;
    expectSameAsWhole("a fade");
    turned->rect().rotation.z = 25;
    expectSameAsWhole("a turned picture");
    mover->rect().anchoredPosition = {400, 1180};  // onto the scaled label
    expectSameAsWhole("a picture over a scaled label");
    mover->setActive(false);
    expectSameAsWhole("a picture gone");
    EXPECT_GE(partials, 4) << "most of these frames redrew only a part";
}

// Whole frames copy the draws that stay from a layer and draw only what moves over it: a
// picture moving under the still ones keeps those above it out of the layer.
TEST_F(PartialRedrawTest, AWholeFrameOverTheLayerGivesThePixelsOfOneDrawnItemByItem) {
    sdl::SdlRenderer& renderer = host.renderer();
    auto wholeFrame = [&] {
        engine->redrawAll();
        engine->frame(1.0 / 60, {}, &renderer);
        host.present();
    };
    for (int i = 0; i < 6; ++i) wholeFrame();
    engine::Object& under = *root->children().front();  // the first drawn, under the rest
    for (int i = 0; i < 6; ++i) {
        under.rect().anchoredPosition = {100.0f + 20 * i, 100.0f + 10 * i};
        clock->text = "00:0" + std::to_string(i);
        wholeFrame();
    }
    EXPECT_GT(renderer.layerDraws(), 0u);
    sdl::PixelBuffer overLayer;
    ASSERT_TRUE(host.readPixels(overLayer));
    // Moved for a frame and back: a second change in a row says it moves, so every item is
    // drawn in turn.
    const engine::Vec2 at = root->rect().anchoredPosition;
    root->rect().anchoredPosition = {at.x + 30, at.y};
    wholeFrame();
    const size_t layered = renderer.layerDraws();
    root->rect().anchoredPosition = at;
    wholeFrame();
    EXPECT_EQ(renderer.layerDraws(), layered);
    sdl::PixelBuffer itemByItem;
    ASSERT_TRUE(host.readPixels(itemByItem));
    ASSERT_EQ(overLayer.rgba.size(), itemByItem.rgba.size());
    size_t differ = 0;
    for (size_t i = 0; i < overLayer.rgba.size(); ++i)
        differ += overLayer.rgba[i] != itemByItem.rgba[i];
    EXPECT_EQ(differ, 0u);
}

// Between whole frames only the tiles drawn are copied to and from the layer: a picture that
// moves all over the window, off its edge and over a turned one, while the layer changes a
// part now and then, must leave no trace of where it was.
TEST_F(PartialRedrawTest, WholeFramesOverTheLayerLeaveNoTraceOfWhatMovedOverIt) {
    sdl::SdlRenderer& renderer = host.renderer();
    auto wholeFrame = [&] {
        engine->redrawAll();
        engine->frame(1.0 / 60, {}, &renderer);
        host.present();
    };
    auto itemByItem = [&] {
        // A second change in a row says the whole scene moves: nothing comes from the layer.
        const engine::Vec2 at = root->rect().anchoredPosition;
        root->rect().anchoredPosition = {at.x + 30, at.y};
        wholeFrame();
        root->rect().anchoredPosition = at;
        wholeFrame();
        sdl::PixelBuffer pixels;
        EXPECT_TRUE(host.readPixels(pixels));
        return pixels;
    };
    const engine::Vec2 places[] = {{600, 300},  {-60, 1800}, {480, 920}, {1000, 40},
                                   {150, 1250}, {980, 1850}, {320, 610}, {700, 1500}};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 6; ++i) wholeFrame();
        const size_t layered = renderer.layerDraws();
        for (int i = 0; i < 16; ++i) {
            mover->rect().anchoredPosition = places[(i + round) % 8];
            mover->rect().rotation.z = i % 3 == 0 ? 0.0f : 12.0f * i;
            clock->text = "00:0" + std::to_string(i);
            // A still picture changed once: the layer draws it again in its box.
            if (i == 5 + round) turned->rect().rotation.z = 20.0f + 3 * (round + 1);
            wholeFrame();
        }
        EXPECT_GE(renderer.layerDraws(), layered + 10) << "the frames came from the layer";
        sdl::PixelBuffer overLayer;
        ASSERT_TRUE(host.readPixels(overLayer));
        const sdl::PixelBuffer expected = itemByItem();
        ASSERT_EQ(overLayer.rgba.size(), expected.rgba.size());
        size_t differ = 0;
        for (size_t i = 0; i < overLayer.rgba.size(); ++i)
            differ += overLayer.rgba[i] != expected.rgba[i];
        EXPECT_EQ(differ, 0u);
    }
}

TEST_F(PartialRedrawTest, APresentedPartialFrameShowsOnlyItsBoxesAsChanged) {
    engine->frame(1.0 / 60, {}, &host.renderer());
    host.present();
    clock->text = "00:02.000";
    engine->frame(1.0 / 60, {}, &host.renderer());
    ASSERT_FALSE(host.renderer().drewWholeFrame());
    ASSERT_EQ(host.renderer().drawnAreas().size(), 1u);
    const SDL_Rect area = host.renderer().drawnAreas()[0];
    // The label's box, not the window.
    EXPECT_LT(area.w * area.h, host.pixelWidth() * host.pixelHeight() / 10);
    host.present();
    EXPECT_TRUE(host.renderer().drawnAreas().empty());
}

}  // namespace

namespace {

TEST_F(PartialRedrawTest, ARunningClockKeepsFewLabelsAndTheStillOnesStayCached) {
    engine->frame(1.0 / 60, {}, &host.renderer());
    host.present();
    sdl::SdlRenderer& renderer = host.renderer();
    const size_t before = renderer.textRenders();
    const size_t bakes = renderer.pictureBakes();
    const int frames = sdl::TextCache::kUnusedFrames + 100;
    for (int i = 0; i < frames; ++i) {
        clock->text = "00:" + std::to_string(1000 + i);
        engine->frame(1.0 / 60, {}, &renderer);
        host.present();
    }
    EXPECT_LE(renderer.cachedTexts(), sdl::TextCache::kMostEntries + 1);
    EXPECT_EQ(renderer.textRenders(), before + frames);
    // The label and pictures that stayed on screen, never redrawn meanwhile, are still at hand.
    engine->redrawAll();
    engine->frame(1.0 / 60, {}, &renderer);
    EXPECT_EQ(renderer.textRenders(), before + frames);
    EXPECT_EQ(renderer.pictureBakes(), bakes);
}

}  // namespace
