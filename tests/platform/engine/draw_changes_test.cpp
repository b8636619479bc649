/*
 * Checks which parts of the screen the engine draws again after a change, and how long it may wait
 * while nothing changes. DrawChangesTest settles a small scene, makes a change, runs a frame and
 * reads from KeptFrame what was asked: nothing, some areas or the whole screen. The later tests
 * step a scene without a renderer and read idleSeconds, which depends on routines, wake-ups,
 * animators, input and the time scale. Zero there means that the next frame is due at once, kNever
 * that only something from outside can bring a change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/animator.h"

namespace engine_test {
namespace {

// A renderer that keeps its frame, as the software one does: it records what each frame
// asked of it.
struct KeptFrame : Renderer {
    // The answer to keepsFrame. reset leaves it alone, so a test's choice lasts over several
    // frames.
    bool keeps = true;
    // Set by begin, which starts a drawing of everything; beginArea adds to areas instead. A frame
    // with neither has to call frameSkipped.
    bool whole = false;
    bool skipped = false;
    std::vector<Rect> areas;
    std::vector<std::string> drawn;  // texts, and "image" for each image
    std::vector<Rect> drawnBoxes;

    void reset() {
        whole = skipped = false;
        areas.clear();
        drawn.clear();
        drawnBoxes.clear();
    }
    void begin(Color, Vec2) override { whole = true; }
    void beginArea(Color, Vec2, const Rect& area) override { areas.push_back(area); }
    void image(const ImageDraw& d) override {
        drawn.push_back("image");
        // The box takes the outline in, as it is drawn outside the element's own rectangle.
        drawnBoxes.push_back(canvasBox(d.transform, d.rect, d.outline));
    }
    void text(const TextDraw& d) override {
        drawn.push_back(d.text->text);
        drawnBoxes.push_back(canvasBox(d.transform, d.rect, d.outline));
    }
    void end() override {}
    bool keepsFrame() const override { return keeps; }
    void frameSkipped() override { skipped = true; }
};

bool inside(const Rect& inner, const Rect& outer) {
    // Slack for rounding, so edges that should meet may differ by a hundredth of a unit.
    const float e = 0.01f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

// The box must fit into a single area; two areas that cover it only together do not count.
bool covered(const Rect& box, const std::vector<Rect>& areas) {
    for (const Rect& a : areas)
        if (inside(box, a)) return true;
    return false;
}

class DrawChangesTest : public EngineTest {
protected:
    KeptFrame renderer;
    Object* canvas = nullptr;
    Object* badge = nullptr;
    Text* label = nullptr;
    Image* picture = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        canvas = &engine.createObject("Canvas");
        canvas->rect().stretch();
        // The background fills the 1080 by 1920 canvas, so an area drawn again anywhere has to
        // include it.
        Object& back = element("back", {540, 960}, {1080, 1920}, canvas);
        back.addComponent<Image>().color = {0.2f, 0.4f, 0.6f, 1};
        badge = &element("badge", {200, 300}, {100, 100}, canvas);
        picture = &badge->addComponent<Image>();
        picture->color = {1, 1, 1, 1};
        Object& clock = element("clock", {800, 1700}, {300, 80}, canvas);
        label = &clock.addComponent<Text>();
        label->text = "00:01";
        drawFrame();
        drawFrame();  // settled: the first frame drew everything
    }
    void drawFrame() {
        // Without this the records of earlier frames would mix with those of the one under test.
        renderer.reset();
        engine.frame(1.0 / 60, {}, &renderer);
    }
    // Worked out as KeptFrame does it but with no outline, so it is the least that an area has to
    // cover.
    Rect box(Object& o) const { return canvasBox(o.rect().localToCanvas(), o.rect().rect(), {}); }
};

TEST_F(DrawChangesTest, AFrameInWhichNothingChangedDrawsNothing) {
    // SetUp has already drawn the scene and settled it, so this frame finds no difference.
    drawFrame();
    EXPECT_TRUE(renderer.skipped);
    EXPECT_FALSE(renderer.whole);
    EXPECT_TRUE(renderer.drawn.empty());
    EXPECT_FALSE(engine.drewLastFrame());
}

// Each change must be drawn, inside boxes that hold where the element was and where it is.
struct Change {
    const char* name;
    // Each change gets all three parts, so one signature serves every row.
    std::function<void(Object& badge, Image& picture, Text& label)> apply;
    bool onBadge;  // else the change is the label's
};

TEST_F(DrawChangesTest, EveryKindOfChangeIsDrawnWhereItHappened) {
    const Change changes[] = {
        {"new text", [](Object&, Image&, Text& t) { t.text = "00:02"; }, false},
        {"text colour", [](Object&, Image&, Text& t) { t.color.g = 0.5f; }, false},
        {"bolder text", [](Object&, Image&, Text& t) { t.bold = true; }, false},
        {"fade", [](Object&, Image& i, Text&) { i.color.a = 0.5f; }, true},
        {"faded out", [](Object&, Image& i, Text&) { i.color.a = 0; }, true},
        {"group faded out",
         [](Object& o, Image&, Text&) { o.addComponent<OpacityGroup>().alpha = 0; }, true},
        {"tint", [](Object&, Image& i, Text&) { i.color.r = 0.3f; }, true},
        {"moved", [](Object& o, Image&, Text&) { o.rect().anchoredPosition.x += 250; }, true},
        {"turned", [](Object& o, Image&, Text&) { o.rect().rotation.z = 30; }, true},
        {"squashed", [](Object& o, Image&, Text&) { o.rect().scale.x = 0.4f; }, true},
        {"grown",
         [](Object& o, Image&, Text&) {
             o.rect().sizeDelta = {180, 180};
         },
         true},
        {"group fade",
         [](Object& o, Image&, Text&) { o.addComponent<OpacityGroup>().alpha = 0.3f; }, true},
        {"outlined",
         [](Object& o, Image&, Text&) {
             o.addComponent<Outline>().effectDistance = {9, -9};
         },
         true},
        {"hidden", [](Object& o, Image&, Text&) { o.setActive(false); }, true},
        {"sliced", [](Object&, Image& i, Text&) { i.sliceBorder = 12; }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Changes must not add up: a badge hidden by one row would be no use to the next.
        SetUp();  // a fresh, settled scene for each change
        Object& target = c.onBadge ? *badge : label->object();
        // Taken before the change, since an element that moves or shrinks leaves a place where the
        // background must be drawn again. "moved" shifts the 100 wide badge by 250, so its old and
        // new boxes lie apart and both must be covered.
        const Rect before = box(target);
        c.apply(*badge, *picture, *label);
        drawFrame();
        EXPECT_TRUE(engine.drewLastFrame());
        EXPECT_FALSE(renderer.skipped);
        if (renderer.whole) continue;  // drawing everything covers it too
        ASSERT_FALSE(renderer.areas.empty());
        EXPECT_TRUE(covered(before, renderer.areas));
        // A hidden element has no new place, so for it the old box is enough.
        if (target.activeInHierarchy()) {
            EXPECT_TRUE(covered(box(target), renderer.areas));
            // The changed element itself was drawn again.
            EXPECT_NE(std::find(renderer.drawn.begin(), renderer.drawn.end(),
                                c.onBadge ? std::string("image") : label->text),
                      renderer.drawn.end());
        }
        drawFrame();
        EXPECT_TRUE(renderer.skipped) << "the change is drawn once";
        // Empties the engine for the next SetUp, which also points badge, picture and label at new
        // objects.
        engine.clear();
    }
}

TEST_F(DrawChangesTest, OnlyTheChangedPartIsDrawnAgain) {
    label->text = "00:02";
    drawFrame();
    ASSERT_FALSE(renderer.whole);
    ASSERT_EQ(renderer.areas.size(), 1u);
    // The label and the background under it; not the badge far away.
    EXPECT_EQ(renderer.drawn, (std::vector<std::string>{"image", "00:02"}));
    const Rect area = renderer.areas[0];
    // The label's 300 by 80 box is about 1.2 % of the canvas. The limit of 5 % leaves room for a
    // margin around it, but not for a redraw of most of the screen.
    EXPECT_LT(area.width * area.height, 0.05f * 1080 * 1920);
}

TEST_F(DrawChangesTest, AnElementThatAppearsOrIsCreatedIsDrawn) {
    Object& extra = element("extra", {600, 600}, {50, 50}, canvas);
    extra.addComponent<Image>().color = {1, 0, 0, 1};
    drawFrame();
    EXPECT_TRUE(engine.drewLastFrame());
    EXPECT_TRUE(renderer.whole || covered(box(extra), renderer.areas));
    badge->setActive(false);
    // Draws the badge away, so the records of the next frame are about its return alone.
    drawFrame();
    badge->setActive(true);
    drawFrame();
    EXPECT_TRUE(engine.drewLastFrame());
    EXPECT_TRUE(renderer.whole || covered(box(*badge), renderer.areas));
}

TEST_F(DrawChangesTest, ADestroyedElementIsDrawnAway) {
    // Taken first, because the object is gone once the frame has ended.
    const Rect was = box(*badge);
    engine.destroy(*badge);
    drawFrame();
    EXPECT_TRUE(engine.drewLastFrame());
    EXPECT_TRUE(renderer.whole || covered(was, renderer.areas));
}

TEST_F(DrawChangesTest, AChangedDrawingOrderIsDrawnWhole) {
    // Nothing moves or changes colour here; only what covers what is different.
    badge->setSiblingIndex(0);  // now under the background
    drawFrame();
    EXPECT_TRUE(renderer.whole);
}

TEST_F(DrawChangesTest, ASceneLoadAResizeAndANewBackgroundAreDrawnWhole) {
    engine.registerScene("Other", [](Engine& e) { e.createObject("Canvas").rect().stretch(); });
    engine.loadScene("Other");
    drawFrame();  // the load happens at this frame's end
    // The first frame that shows the new scene; the one after it must find nothing left to draw.
    drawFrame();
    EXPECT_TRUE(engine.drewLastFrame());
    drawFrame();
    EXPECT_TRUE(renderer.skipped);

    engine.setScreenSize(1080, 2400);
    drawFrame();
    EXPECT_TRUE(renderer.whole);

    // Settles the resize, so that the next whole drawing can only come from the new background
    // colour.
    drawFrame();
    engine.camera().backgroundColor = {1, 0, 0, 1};
    drawFrame();
    EXPECT_TRUE(renderer.whole);

    // Asks for a whole drawing though nothing in the scene has changed.
    engine.redrawAll();
    drawFrame();
    EXPECT_TRUE(renderer.whole);
}

TEST_F(DrawChangesTest, ARendererThatKeepsNoFrameIsAlwaysDrawnWhole) {
    renderer.keeps = false;
    drawFrame();  // another renderer's view of the frame: drawn whole once
    label->text = "00:05";
    // On a renderer that keeps its frame this same change drew one small area. Here nothing
    // outside that area would be left from before, so the whole is drawn.
    drawFrame();
    EXPECT_TRUE(renderer.whole);
    EXPECT_TRUE(renderer.areas.empty());
    drawFrame();
    // Keeping no frame does not mean drawing each time: with nothing changed the frame is still
    // skipped.
    EXPECT_TRUE(renderer.skipped);
}

TEST_F(DrawChangesTest, DrawingByHandAlwaysDrawsEverything) {
    KeptFrame other;
    engine.draw(other);
    EXPECT_TRUE(other.whole);
    // Background, badge and clock text. This renderer has seen no frame before, so it cannot be
    // given just a part.
    EXPECT_EQ(other.drawn.size(), 3u);
    // The fixture's renderer already has this very picture, yet a direct call still draws all of
    // it.
    engine.draw(renderer);
    EXPECT_TRUE(renderer.whole);
}

// --- how long a still screen may wait

class Waiter : public ComponentOf<Waiter> {
public:
    // Counted in game time, so the time scale stretches the real wait.
    double seconds = 2;
    void start() override { startRoutine(sleep()); }

private:
    Routine sleep() {
        co_await wait(seconds);
        // Moves the object, so the end of the wait has something to show.
        object().rect().anchoredPosition.x += 1;
    }
};

class Ticker : public ComponentOf<Ticker> {
public:
    double every = 0.25;
    // kNever here means that this component needs no frame for its own sake.
    double wakeUpIn() const override { return every; }
};

TEST_F(EngineTest, AStillSceneWaitsForItsNextRoutineInRealTime) {
    Object& o = engine.createObject("o");
    o.addComponent<Waiter>().seconds = 2;
    step(3);
    // The routine starts in the first of the three frames, and the two after it take 2/60 s off
    // its two seconds.
    EXPECT_NEAR(engine.idleSeconds(), 2 - 2.0 / 60, 1e-6);
    engine.time().setTimeScale(0.5f);
    // At half speed the rest takes twice as long in real time, about 3.93 s.
    EXPECT_NEAR(engine.idleSeconds(), (2 - 2.0 / 60) / 0.5, 1e-6);
    engine.time().setTimeScale(0);
    // With game time stopped the wait cannot end by itself, so the answer is kNever and not a
    // division by zero.
    EXPECT_EQ(engine.idleSeconds(), kNever);
}

TEST_F(EngineTest, NothingToWaitForWaitsForInputAndWhatHappenedWaitsForNothing) {
    engine.createObject("o").addComponent<Ticker>().every = kNever;
    step(3);
    EXPECT_EQ(engine.idleSeconds(), kNever);
    // Input may start something that shows only a frame later, so the engine must not go back to
    // waiting at once.
    tap({10, 10});
    EXPECT_EQ(engine.idleSeconds(), 0) << "the frames after input run at once";
    // Two frames without further input are enough to come to rest again.
    step(2);
    EXPECT_EQ(engine.idleSeconds(), kNever);
}

TEST_F(EngineTest, AComponentsWakeUpAndAPlayingAnimatorAreWaitedFor) {
    Object& o = engine.createObject("o");
    auto& ticker = o.addComponent<Ticker>();
    step(3);
    EXPECT_NEAR(engine.idleSeconds(), 0.25, 1e-9);
    // Silences the ticker, so that from here on only the animator can ask for frames.
    ticker.every = kNever;
    auto& animator = o.addComponent<Animator>();
    animator.motions.push_back(
        {"go", true, {Track{.target = o, .property = Property::posX, .to = 100, .duration = 1}}});
    step(3);
    animator.setBool("go", true);
    step(3);
    // A playing animator changes something in each frame, so there is no time to wait.
    EXPECT_EQ(engine.idleSeconds(), 0);
    // With the three frames before, 73 frames of 1/60 s are about 1.22 s, past the end of the 1 s
    // track.
    step(70);
    EXPECT_FALSE(animator.playing());
    EXPECT_EQ(engine.idleSeconds(), kNever);
}

TEST_F(EngineTest, ARoutineThatWaitsForTheNextFrameIsNeverWaitedFor) {
    struct EveryFrame : ComponentOf<EveryFrame> {
        void start() override { startRoutine(loop()); }
        Routine loop() {
            // The routine is due again in the very next frame each time, so the scene never comes
            // to rest and the wait stays 0.
            for (;;) co_await nextFrame();
        }
    };
    engine.createObject("o").addComponent<EveryFrame>();
    step(5);
    EXPECT_EQ(engine.idleSeconds(), 0);
}

}  // namespace
}  // namespace engine_test
