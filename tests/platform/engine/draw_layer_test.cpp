// Whole frames over a renderer that keeps a layer: which draws go over the layer, and when
// the layer is drawn whole in one frame, taken from the frame on the window or left for later.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace engine_test {
namespace {

// Keeps its frame and a layer, as the software renderer does, and records what each frame
// asked of it.
struct LayeredFrame : Renderer {
    bool startsFromFrame = true;  // whether beginLayerFromFrame() can
    int wholeLayers = 0;          // layers drawn whole (begin() inside the layer)
    int layersFromFrame = 0;
    bool layerShown = false;              // this frame: drawLayer() was called
    std::vector<const void*> overLayer;   // this frame: what was drawn after drawLayer()
    std::vector<const void*> drawnWhole;  // this frame: what was drawn without the layer

    void reset() {
        layerShown = false;
        overLayer.clear();
        drawnWhole.clear();
    }
    void begin(Color, Vec2) override {
        if (inLayer_) ++wholeLayers;
    }
    void beginArea(Color, Vec2, const Rect&) override {}
    void image(const ImageDraw& d) override { drew(d.element); }
    void text(const TextDraw& d) override { drew(d.element); }
    void end() override {}
    bool keepsFrame() const override { return true; }
    Layer beginLayer() override {
        inLayer_ = true;
        return std::exchange(kept_, true) ? Layer::kept : Layer::blank;
    }
    bool beginLayerFromFrame() override {
        if (!startsFromFrame) return false;
        inLayer_ = kept_ = true;
        ++layersFromFrame;
        return true;
    }
    void endLayer() override { inLayer_ = false; }
    void drawLayer() override { layerShown = true; }

private:
    void drew(const void* element) {
        if (inLayer_) return;
        (layerShown ? overLayer : drawnWhole).push_back(element);
    }
    bool inLayer_ = false;
    bool kept_ = false;
};

class DrawLayerTest : public EngineTest {
public:
    LayeredFrame renderer;
    Object* canvas = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        canvas = &engine.createObject("Canvas");
        canvas->rect().stretch();
    }
    Image& image(Vec2 centre, Vec2 size, Color color, Object* parent = nullptr) {
        Object& o = element("image", centre, size, parent ? parent : canvas);
        Image& i = o.addComponent<Image>();
        i.color = color;
        return i;
    }
    // A frame drawn whole, as after a screenshot or a window uncovered.
    void wholeFrame() {
        renderer.reset();
        engine.redrawAll();
        engine.frame(1.0 / 60, {}, &renderer);
    }
    void settle() {
        for (int i = 0; i < 6; ++i) wholeFrame();
        ASSERT_TRUE(renderer.layerShown);
        ASSERT_TRUE(renderer.overLayer.empty());
    }
};

// Tiles with a glow drawn with no alpha, wider than the tile, so that each glow reaches the
// next: the tile that turns is drawn over the layer, the rest stays in it.
TEST_F(DrawLayerTest, DrawsWithNoAlphaKeepNothingOutOfTheLayer) {
    image({540, 960}, {1080, 1920}, {0.2f, 0.4f, 0.6f, 1});
    std::vector<Object*> tiles;
    for (int i = 0; i < 6; ++i) {
        Object& tile = element("tile", {100.0f + 160 * i, 900}, {150, 150}, canvas);
        tile.addComponent<Image>().color = {1, 1, 1, 1};
        image({75, 75}, {200, 200}, {1, 1, 0.5f, 0}, &tile);  // its glow, not lit
        tiles.push_back(&tile);
    }
    settle();
    // Changed once after standing still, it stays in the layer; changing on, it leaves it.
    for (int frame = 1; frame <= 4; ++frame) {
        tiles[0]->rect().scale.x = 1 - 0.1f * frame;
        wholeFrame();
        ASSERT_TRUE(renderer.layerShown);
        if (frame > 1) {
            EXPECT_EQ(renderer.overLayer,
                      (std::vector<const void*>{tiles[0]->getComponent<Image>()}));
        }
    }
    EXPECT_EQ(renderer.wholeLayers, 0);
}

// A screen that has just appeared takes its frame's time, and the banner it shares with the
// screen before is no reason to draw a layer whole then; its next whole frame takes the layer
// from the window rather than drawing it all again.
TEST_F(DrawLayerTest, ANewScreenGoesIntoTheLayerAtItsFirstWholeFrame) {
    Object& old = element("old", {540, 960}, {1080, 1920}, canvas);
    image({540, 960}, {1080, 1920}, {0.5f, 0.5f, 0.5f, 1}, &old);
    image({540, 80}, {1080, 160}, {0, 0, 0, 1});  // the banner
    settle();
    const int whole = renderer.wholeLayers;
    Object& screen = element("screen", {540, 960}, {1080, 1920}, canvas);
    image({540, 960}, {1080, 1920}, {0.9f, 0.9f, 1, 1}, &screen);
    for (int i = 0; i < 4; ++i) image({200.0f + 200 * i, 1200}, {150, 150}, {1, 0, 0, 1}, &screen);
    Object& clock = element("clock", {540, 300}, {400, 100}, &screen);
    Text& label = clock.addComponent<Text>();
    label.text = "0";
    old.setActive(false);
    wholeFrame();
    ASSERT_FALSE(renderer.layerShown);
    EXPECT_EQ(renderer.wholeLayers, whole);
    const int fromFrame = renderer.layersFromFrame;
    label.text = "1";
    wholeFrame();
    ASSERT_TRUE(renderer.layerShown);
    EXPECT_EQ(renderer.layersFromFrame, fromFrame + 1);
    EXPECT_EQ(renderer.wholeLayers, whole);
    EXPECT_EQ(renderer.overLayer, (std::vector<const void*>{&label}));
}

// The backdrop changes and the frame is drawn rather than the layer; while that frame is
// drawn, a large panel changes as well. The layers drawn whole over the frames that follow.
int wholeLayersAfterTheFrameMovedOn(DrawLayerTest& test, LayeredFrame& renderer) {
    Image& backdrop = test.image({540, 960}, {1080, 1920}, {0.2f, 0.4f, 0.6f, 1});
    Image& panel = test.image({540, 960}, {1000, 1800}, {1, 1, 1, 1});
    test.image({540, 1500}, {300, 200}, {1, 0, 0, 1});
    test.settle();
    const int before = renderer.wholeLayers;
    backdrop.color = {0.3f, 0.4f, 0.6f, 1};
    test.wholeFrame();
    EXPECT_FALSE(renderer.layerShown) << "the backdrop changed: the frame is drawn";
    panel.color = {0.9f, 1, 1, 1};
    for (int i = 0; i < 3; ++i) test.wholeFrame();
    EXPECT_TRUE(renderer.layerShown);
    EXPECT_TRUE(renderer.overLayer.empty());
    return renderer.wholeLayers - before;
}

TEST_F(DrawLayerTest, AWholeLayerLeftForLaterIsLeftAgainWhenTheFrameMovedOn) {
    EXPECT_EQ(wholeLayersAfterTheFrameMovedOn(*this, renderer), 0);
    EXPECT_GT(renderer.layersFromFrame, 1);
}

// Left for later once it cannot start from the frame, it is drawn: it is not left for ever.
TEST_F(DrawLayerTest, ALayerTheRendererCannotTakeFromTheWindowIsDrawnWhole) {
    renderer.startsFromFrame = false;
    EXPECT_EQ(wholeLayersAfterTheFrameMovedOn(*this, renderer), 1);
}

}  // namespace
}  // namespace engine_test
