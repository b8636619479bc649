// A board of cells under covers that all fade at once, over a plain plate that hides a turned
// picture, with an invisible shine over it all: frames drawn from the layer, with only the
// changed boxes drawn again, must give the pixels of the frame drawn item by item.
#include "sdl_test_support.h"

namespace {

using engine::Color;

class FadingBoardTest : public sdltest::HostScene {
protected:
    void SetUp() override {
        HostScene::SetUp();
        engine->camera().backgroundColor = Color::rgba8(0x33, 0x66, 0x99);
        // Filtered, so not cut exactly: partly under the plate, partly beside it.
        engine::Object& turned = box(40, 500, 500, 300);
        image(turned, "wide", {1, 1, 1, 0.8f});
        turned.rect().rotation.z = 15;
        image(box(100, 400, 880, 880), nullptr, Color::rgba8(20, 30, 60));
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 6; ++column) {
                // Cells 2 units apart: their boxes padded for rounding meet.
                engine::Object& cell = box(110 + 144.0f * column, 410 + 144.0f * row, 142, 142);
                cells.push_back(&image(cell, nullptr, Color::rgba8(230, 230, 240)));
                label(cell, std::to_string(row * 6 + column).c_str(), 40);
                // A cover reaches a little into the cells beside it.
                engine::Object& cover = box(-6, -6, 154, 154, &cell);
                engine::Image& c = image(cover, "frame", {0.5f, 0.3f, 0.9f, 1});
                c.sliceBorder = 10;
                covers.push_back(&c);
            }
        shine = &image(box(90, 390, 900, 900), "halves", {1, 1, 1, 0});
        clock = &label(box(200, 1500, 500, 100), "00:00", 56);
    }

    void frame() {
        engine->redrawAll();
        engine->frame(1.0 / 60, {}, &host.renderer());
        host.present();
    }
    sdl::PixelBuffer shown() {
        sdl::PixelBuffer pixels;
        EXPECT_TRUE(host.readPixels(pixels));
        return pixels;
    }
    // The same frame with nothing from the layer: the whole scene moved and back, two changes
    // in a row, draws every item in turn.
    sdl::PixelBuffer itemByItem() {
        const engine::Vec2 at = root->rect().anchoredPosition;
        root->rect().anchoredPosition = {at.x + 30, at.y};
        frame();
        root->rect().anchoredPosition = at;
        frame();
        return shown();
    }
    static size_t differing(const sdl::PixelBuffer& a, const sdl::PixelBuffer& b) {
        EXPECT_EQ(a.rgba.size(), b.rgba.size());
        size_t differ = 0;
        for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
            differ += a.rgba[i] != b.rgba[i];
        return differ;
    }

    std::vector<engine::Image*> cells, covers;
    engine::Image* shine = nullptr;
    engine::Text* clock = nullptr;
};

TEST_F(FadingBoardTest, FramesOfTheFadeGiveThePixelsOfOnesDrawnItemByItem) {
    sdl::SdlRenderer& renderer = host.renderer();
    // Checked after the first frame of the fade, the second, and well into it.
    for (int fadeFrames : {1, 2, 3, 8}) {
        SCOPED_TRACE(fadeFrames);
        for (int i = 0; i < 6; ++i) frame();
        const size_t layered = renderer.layerDraws();
        // A one-off change to some cells under their covers, then the covers fade together.
        for (size_t i = 0; i < cells.size(); i += 3) cells[i]->color = Color::rgba8(250, 220, 150);
        clock->text = "00:0" + std::to_string(fadeFrames);
        frame();
        for (int i = 0; i < fadeFrames; ++i) {
            for (engine::Image* c : covers) c->color.a -= 0.07f;
            frame();
        }
        EXPECT_GT(renderer.layerDraws(), layered) << "the frames came from the layer";
        const sdl::PixelBuffer overLayer = shown();
        EXPECT_EQ(differing(overLayer, itemByItem()), 0u);
    }
}

TEST_F(FadingBoardTest, AShineThatTurnsVisibleOverTheBoardShowsAsDrawnItemByItem) {
    for (int i = 0; i < 6; ++i) frame();
    for (float alpha : {0.2f, 0.5f, 0.0f}) {
        SCOPED_TRACE(alpha);
        shine->color.a = alpha;
        for (engine::Image* c : covers) c->color.a = 1 - alpha;
        frame();
        const sdl::PixelBuffer overLayer = shown();
        EXPECT_EQ(differing(overLayer, itemByItem()), 0u);
        for (int i = 0; i < 4; ++i) frame();
    }
}

}  // namespace
