// A new screen's pictures and labels are prepared a budget's worth per frame: a frame that runs
// out is held back (the screen keeps the one before), and the frame that finally shows the
// screen shows all of it. A budget of zero lets one piece of work through per frame, which
// makes the frames counted here the same on any machine.
#include <chrono>
#include <functional>
#include <optional>

#include "sdl_test_support.h"

namespace {

using engine::Color;
using namespace std::chrono_literals;

class HeldFrameTest : public sdltest::HostScene {
protected:
    void SetUp() override {
        HostScene::SetUp();
        engine->camera().backgroundColor = Color::rgba8(0x33, 0x66, 0x99);
        old = &box(0, 0, 1080, 1000);
        image(*old, "halves");
        // The new screen: a sliced panel, a turned picture, an outlined one, tints and labels.
        screen = &box(0, 0, 1080, 1900);
        backdrop = &image(*screen, "white", {0.9f, 0.95f, 1, 1});
        image(box(100, 300, 800, 900, screen), "frame", {0.9f, 1, 0.8f, 1}).sliceBorder = 10;
        turned = &box(450, 1300, 300, 200, screen);
        image(*turned, "wide", {1, 1, 1, 0.8f});
        turned->rect().rotation.z = 15;
        appears = &box(200, 1000, 500, 400, screen);
        image(*appears, nullptr, {0.2f, 0.7f, 0.3f, 0.6f});
        appears->setActive(false);
        clock = &label(box(700, 1700, 300, 100, screen), "0", 48);
        engine::Object& outlined = box(150, 1300, 220, 220, screen);
        image(outlined, "halves", {1, 1, 1, 0.9f});
        outlined.addComponent<engine::Outline>();
        image(box(600, 400, 200, 120, screen), "white", {1, 0.3f, 0.3f, 1});
        label(box(150, 900, 780, 120, screen), "Leave this round?", 64);
        label(box(150, 500, 300, 100, screen), "Yes", 48).bold = true;
        label(box(600, 600, 300, 100, screen), "No", 48);
        screen->setActive(false);
        // The old screen, at rest.
        for (int i = 0; i < 5; ++i) frame();
    }

    void frame() {
        engine->frame(1.0 / 60, {}, &host.renderer());
        if (engine->drewLastFrame()) host.present();
    }
    void showNewScreen() {
        old->setActive(false);
        screen->setActive(true);
    }
    // A frame with everything on screen drawn again.
    void wholeFrame() {
        engine->redrawAll();
        frame();
    }
    // The new screen shown and left to settle into the layer; the layer draws made by then.
    size_t showNewScreenInLayer() {
        showNewScreen();
        for (int i = 0; i < 6; ++i) wholeFrame();
        return host.renderer().layerDraws();
    }
    size_t piecesPrepared() {
        return host.renderer().pictureBakes() + host.renderer().textRenders();
    }
    // The screen as a frame without a budget draws it item by item: gone for a frame and back,
    // so that nothing comes from the layer.
    sdl::PixelBuffer drawnItemByItem() {
        host.renderer().setPrepareBudget(std::nullopt);
        screen->setActive(false);
        frame();
        screen->setActive(true);
        frame();
        EXPECT_TRUE(engine->drewLastFrame());
        sdl::PixelBuffer pixels;
        EXPECT_TRUE(host.readPixels(pixels));
        return pixels;
    }
    static size_t differing(const sdl::PixelBuffer& a, const sdl::PixelBuffer& b) {
        EXPECT_EQ(a.rgba.size(), b.rgba.size());
        size_t differ = 0;
        for (size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i)
            differ += a.rgba[i] != b.rgba[i];
        return differ;
    }

    engine::Object* old = nullptr;
    engine::Object* screen = nullptr;
    engine::Image* backdrop = nullptr;
    engine::Object* turned = nullptr;
    engine::Object* appears = nullptr;
    engine::Text* clock = nullptr;
};

TEST_F(HeldFrameTest, FramesOutOfBudgetAreHeldAndTheFrameThatShowsTheScreenIsWhole) {
    sdl::SdlRenderer& renderer = host.renderer();
    renderer.setPrepareBudget(0s);
    const size_t before = piecesPrepared();
    const size_t kept = renderer.cachedBakes() + renderer.cachedTexts();
    const size_t layered = renderer.layerDraws();
    showNewScreen();
    int held = 0;
    for (int i = 0; i < 100; ++i) {
        frame();
        if (!engine->frameHeld()) break;
        ++held;
        EXPECT_FALSE(engine->drewLastFrame()) << "a held frame is not shown";
        EXPECT_FALSE(renderer.frameComplete());
    }
    ASSERT_TRUE(engine->drewLastFrame());
    EXPECT_TRUE(renderer.frameComplete());
    // A piece, or a band of a large one, a held frame, each made once; then the screen is
    // drawn an item a frame.
    EXPECT_GE(piecesPrepared() - before, 5u);
    EXPECT_GT(static_cast<size_t>(held), piecesPrepared() - before);
    EXPECT_EQ(piecesPrepared() - before, renderer.cachedBakes() + renderer.cachedTexts() - kept);
    sdl::PixelBuffer shown;
    ASSERT_TRUE(host.readPixels(shown));
    // It is drawn item by item: a screen shown and then left alone allocates no layer.
    EXPECT_EQ(renderer.layerDraws(), layered);
    EXPECT_EQ(differing(shown, drawnItemByItem()), 0u);
}

// A new screen that leaves parts of the window to its background: the frame that ran out of
// budget before it cleared the window must not leave the screen before showing there.
TEST_F(HeldFrameTest, ANewScreenOverTheBackgroundShowsNothingOfTheScreenBefore) {
    sdl::SdlRenderer& renderer = host.renderer();
    image(box(0, 0, 1080, 1920, old), "halves");
    for (int i = 0; i < 5; ++i) frame();
    backdrop->setEnabled(false);
    renderer.setPrepareBudget(0s);
    showNewScreen();
    for (int i = 0; i < 100; ++i) {
        frame();
        if (!engine->frameHeld()) break;
    }
    ASSERT_TRUE(engine->drewLastFrame());
    sdl::PixelBuffer shown;
    ASSERT_TRUE(host.readPixels(shown));
    EXPECT_EQ(differing(shown, drawnItemByItem()), 0u);
}

// The new screen is drawn an item a held frame; what changes meanwhile must show in the frame
// that finally shows it as drawing it item by item shows it.
TEST_F(HeldFrameTest, WhatChangesWhileTheScreenIsDrawnShowsInTheFrameThatShowsIt) {
    struct Case {
        const char* what;
        std::function<void(int heldFrame)> change;
        int lastChange = 13;  // the held frame it must have come in
        bool allOver = false;
    };
    const Case cases[] = {
        {"a label counts on every frame", [this](int n) { clock->text = std::to_string(n); }},
        {"a picture moves on every frame",
         [this](int n) {
             turned->rect().anchoredPosition = {450.0f + 7 * n, 1300.0f - 5 * n};
         }},
        {"an element appears under what is drawn, late",
         [this](int n) {
             if (n == 16) appears->setActive(true);
         },
         16},
        {"an element goes",
         [this](int n) {
             if (n == 13) turned->setActive(false);
         }},
        {"the backdrop changes all over on every frame",
         [this](int n) {
             backdrop->color = {1, 1 - 0.02f * n, 1, 1};
         },
         0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        host.renderer().setPrepareBudget(0s);
        showNewScreen();
        int held = 0;
        for (; held < 100; ++held) {
            c.change(held);
            frame();
            if (!engine->frameHeld()) break;
            EXPECT_FALSE(engine->drewLastFrame()) << "a held frame is not shown";
        }
        ASSERT_TRUE(engine->drewLastFrame());
        if (c.allOver)
            // Before the budget is lifted: the large bakes left go a band a frame, the
            // backdrop's after it has changed in a few frames in a row.
            EXPECT_LT(held, sdl::PrepareBudget::kMostHeldFrames)
                << "after a few fresh starts, the rest is drawn at once";
        else
            EXPECT_GT(held, c.lastChange) << "the changes came while it was drawn";
        sdl::PixelBuffer shown;
        ASSERT_TRUE(host.readPixels(shown));
        EXPECT_EQ(differing(shown, drawnItemByItem()), 0u);
    }
}

// Whole frames after the new screen shows take the layer from the window, which holds it, while
// the layer held the screen before.
TEST_F(HeldFrameTest, WholeFramesAfterTheScreenShowsGiveItsPixels) {
    sdl::SdlRenderer& renderer = host.renderer();
    for (int i = 0; i < 5; ++i) {
        engine->redrawAll();
        frame();
    }
    const size_t layered = renderer.layerDraws();
    ASSERT_GT(layered, 0u) << "the screen before is in the layer";
    renderer.setPrepareBudget(0s);
    showNewScreen();
    for (int i = 0; i < 100 && !engine->drewLastFrame(); ++i) frame();
    ASSERT_TRUE(engine->drewLastFrame());
    renderer.setPrepareBudget(std::nullopt);
    for (int i = 0; i < 4; ++i) {
        clock->text = std::to_string(i);
        turned->rect().anchoredPosition = {450.0f + 10 * i, 1300};
        engine->redrawAll();
        frame();
    }
    EXPECT_GT(renderer.layerDraws(), layered);
    sdl::PixelBuffer shown;
    ASSERT_TRUE(host.readPixels(shown));
    EXPECT_EQ(differing(shown, drawnItemByItem()), 0u);
}

// A layer that would be drawn again whole (most of what it holds changed) is not drawn in one
// frame: the frame is drawn as a new screen is, over held frames, and the layer starts from it.
TEST_F(HeldFrameTest, ALayerChangedAllOverIsDrawnOverHeldFramesAndThenTakenFromTheWindow) {
    sdl::SdlRenderer& renderer = host.renderer();
    const size_t layered = showNewScreenInLayer();
    ASSERT_GT(layered, 0u) << "the screen is in the layer";
    // Nothing to prepare: only the draws take time.
    renderer.setPrepareBudget(0s);
    const size_t prepared = piecesPrepared();
    backdrop->setEnabled(false);
    int held = 0;
    for (; held < 100; ++held) {
        wholeFrame();
        if (!engine->frameHeld()) break;
    }
    ASSERT_TRUE(engine->drewLastFrame());
    EXPECT_EQ(piecesPrepared(), prepared);
    EXPECT_GT(held, 3) << "drawn over frames, a few items a frame";
    EXPECT_EQ(renderer.layerDraws(), layered);
    for (int i = 0; i < 3; ++i) {
        clock->text = std::to_string(i);
        wholeFrame();
        EXPECT_FALSE(engine->frameHeld());
    }
    EXPECT_EQ(renderer.layerDraws(), layered + 3) << "the layer came from the window";
    sdl::PixelBuffer shown;
    ASSERT_TRUE(host.readPixels(shown));
    EXPECT_EQ(differing(shown, drawnItemByItem()), 0u);
}

// The layer left for a frame drawn over held frames, and what it wants changes again while
// that frame is drawn: the frame that shows, and the layer that follows, show the last draws.
TEST_F(HeldFrameTest, ALayerLeftForLaterWhileTheScreenMovesOnShowsTheLastFrame) {
    sdl::SdlRenderer& renderer = host.renderer();
    const size_t layered = showNewScreenInLayer();
    ASSERT_GT(layered, 0u) << "the screen is in the layer";
    renderer.setPrepareBudget(0s);
    backdrop->color = {1, 0.9f, 0.9f, 1};
    int held = 0;
    for (; held < 100; ++held) {
        if (held == 1) screen->child(1)->getComponent<engine::Image>()->color = {1, 1, 0.5f, 1};
        if (held == 2) turned->rect().rotation.z = 25;
        wholeFrame();
        if (!engine->frameHeld()) break;
        EXPECT_FALSE(engine->drewLastFrame()) << "a held frame is not shown";
    }
    ASSERT_TRUE(engine->drewLastFrame());
    EXPECT_GT(held, 2) << "the changes came while it was drawn";
    for (int i = 0; i < 3; ++i) {
        clock->text = std::to_string(i);
        wholeFrame();
    }
    EXPECT_GT(renderer.layerDraws(), layered) << "the layer came back";
    sdl::PixelBuffer shown;
    ASSERT_TRUE(host.readPixels(shown));
    EXPECT_EQ(differing(shown, drawnItemByItem()), 0u);
}

// Pictures faded out to nothing are left out of the frame's draws: fading them in again, and
// the frames over the layer meanwhile, show what drawing them item by item shows.
TEST_F(HeldFrameTest, PicturesFadedOutAndInAgainShowAsDrawnItemByItem) {
    showNewScreen();
    engine::Image& tint = *appears->getComponent<engine::Image>();
    appears->setActive(true);
    for (int i = 0; i < 6; ++i) wholeFrame();
    const float alphas[] = {0.3f, 0, 0, 0, 0.5f, 0.6f};
    for (float a : alphas) {
        tint.color.a = a;
        turned->rect().anchoredPosition.x += 20;
        wholeFrame();
    }
    sdl::PixelBuffer shown;
    ASSERT_TRUE(host.readPixels(shown));
    EXPECT_EQ(differing(shown, drawnItemByItem()), 0u);
}

TEST_F(HeldFrameTest, AScreenshotAfterAHeldFrameIsOfTheWholeFrame) {
    sdl::SdlRenderer& renderer = host.renderer();
    host.setHeldFrameDrawer([&] { engine->drawHeldFrame(renderer); });
    renderer.setPrepareBudget(0s);
    showNewScreen();
    frame();
    ASSERT_TRUE(engine->frameHeld());
    sdl::PixelBuffer shot;
    ASSERT_TRUE(host.readPixels(shot));
    EXPECT_TRUE(engine->drewLastFrame()) << "the frame read is there to be shown";
    EXPECT_FALSE(engine->frameHeld());
    EXPECT_EQ(renderer.prepareBudget(), std::optional<sdl::PrepareBudget::Clock::duration>(0s))
        << "the budget is back";
    EXPECT_EQ(differing(shot, drawnItemByItem()), 0u);
}

TEST_F(HeldFrameTest, WithoutABudgetOrWithinItTheFirstFrameShowsTheNewScreen) {
    const std::optional<sdl::PrepareBudget::Clock::duration> budgets[] = {std::nullopt, 1h};
    for (const auto& budget : budgets) {
        SCOPED_TRACE(budget ? "an hour" : "none");
        TearDown();
        SetUp();
        host.renderer().setPrepareBudget(budget);
        showNewScreen();
        frame();
        EXPECT_FALSE(engine->frameHeld());
        EXPECT_TRUE(engine->drewLastFrame());
        sdl::PixelBuffer shown;
        ASSERT_TRUE(host.readPixels(shown));
        EXPECT_EQ(differing(shown, drawnItemByItem()), 0u);
    }
}

// A picture whose size animates needs a bake on every frame: it is on screen already, so its
// frames are shown, however little budget there is.
TEST_F(HeldFrameTest, APictureGrowingOnScreenIsNotHeldBack) {
    sdl::SdlRenderer& renderer = host.renderer();
    renderer.setPrepareBudget(0s);
    engine::Object& grows = box(100, 1200, 200, 200);
    image(grows, "halves", {1, 1, 1, 0.9f});
    engine::Text& count = label(box(400, 1200, 300, 100), "1", 48);
    for (int i = 0; i < 20 && (engine->frameHeld() || !engine->drewLastFrame()); ++i) frame();
    ASSERT_TRUE(engine->drewLastFrame());
    const size_t before = piecesPrepared();
    for (int i = 1; i <= 10; ++i) {
        grows.rect().sizeDelta = {200.0f + 10 * i, 200.0f + 10 * i};
        count.text = std::to_string(i + 1);
        frame();
        EXPECT_TRUE(engine->drewLastFrame()) << "frame " << i;
    }
    // A label a frame, and the bakes the growing picture asks for (few: it is drawn stretched
    // from bakes it has while it grows).
    EXPECT_GE(piecesPrepared() - before, 10u);
}

// A picture that grows and stops gets the bake of the size it rests at while it holds still,
// in time the frame has to spare; the frame that draws it at rest bakes nothing.
TEST_F(HeldFrameTest, APictureComingToRestIsBakedAtItsSizeBeforeItRests) {
    sdl::SdlRenderer& renderer = host.renderer();
    renderer.setPrepareBudget(1h);
    engine::Object& grows = box(100, 1200, 200, 200);
    image(grows, "halves", {1, 1, 1, 0.9f});
    for (int i = 0; i < 5; ++i) frame();
    for (int i = 1; i <= 6; ++i) {
        grows.rect().sizeDelta = {200.0f + 40 * i, 200.0f + 40 * i};
        frame();
    }
    size_t bakes = renderer.pictureBakes();
    frame();  // holding still
    EXPECT_EQ(renderer.pictureBakes(), bakes + 1) << "its size at rest, baked meanwhile";
    bakes = renderer.pictureBakes();
    frame();  // at rest
    EXPECT_EQ(renderer.pictureBakes(), bakes);
    sdl::PixelBuffer shown, whole;
    ASSERT_TRUE(host.readPixels(shown));
    engine->redrawAll();
    renderer.setPrepareBudget(std::nullopt);
    frame();
    ASSERT_TRUE(host.readPixels(whole));
    EXPECT_EQ(differing(shown, whole), 0u);
}

TEST_F(HeldFrameTest, TheOpeningBakesOfHeldFramesAreAllKeptForTheNextStart) {
    const std::filesystem::path folder = assets / "bakes";
    sdl::SdlRenderer& renderer = host.renderer();
    renderer.keepOpeningBakes(folder);
    renderer.setPrepareBudget(0s);
    showNewScreen();
    int frames = 0;
    while (frames < 100 && !engine->drewLastFrame()) {
        frame();
        ++frames;
    }
    ASSERT_GT(frames, 2);
    ASSERT_TRUE(engine->drewLastFrame());
    // Written in the frames after the screen appears, a slice a frame.
    for (int i = 0; i < 30; ++i) {
        engine->redrawAll();
        frame();
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().extension(), ".bake");
        ++files;
    }
    // The old screen's bake was made before the cache was given.
    EXPECT_EQ(files, renderer.cachedBakes() - 1);
}

}  // namespace
