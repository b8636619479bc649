/*
 * Feeds mouse and touch frames to the engine and checks which element gets the click, the drag or
 * the slider value. Buttons append their names to one shared list, so a test reads from it both
 * who was clicked and in what order. Elements are built first, then one frame is stepped before
 * the pointer acts. Positions are canvas units with y upward, and elements created later lie over
 * earlier siblings.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/slider.h"

namespace engine_test {
namespace {

// Journals drag events under its object's name. The journal has to be set before the first drag,
// as it is used without a check.
class Dragged : public ComponentOf<Dragged>, public DragHandler {
public:
    std::vector<std::string>* journal = nullptr;
    void onBeginDrag(const PointerEvent&) override {
        journal->push_back(object().name() + ":begin");
    }
    void onDrag(const PointerEvent& e) override {
        journal->push_back(object().name() + ":drag " + std::to_string(int(e.position.x)));
    }
    void onEndDrag(const PointerEvent&) override { journal->push_back(object().name() + ":end"); }
};

class PointerTest : public EngineTest {
protected:
    std::vector<std::string> clicks;

    Button& button(const std::string& name, Vec2 centre, Vec2 size, Object* parent = nullptr) {
        Object& o = element(name, centre, size, parent);
        // The image is what the pointer hits; the button on the same object then handles the
        // event.
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        // The name is captured by copy, because the listener outlives the parameter.
        b.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
};

TEST_F(PointerTest, ATapReachesOnlyTheTopmostRaycastTarget) {
    button("under", {500, 500}, {400, 400});
    button("over", {500, 500}, {100, 100});
    step();
    tap({500, 500});
    // Outside "over", which spans 450 to 550, but inside "under", which spans 300 to 700.
    tap({350, 350});
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));
}

TEST_F(PointerTest, AnElementWithoutAHandlerPassesTheEventToItsParent) {
    Button& b = button("card", {500, 500}, {400, 400});
    // Its centre falls on the card's, at {500, 500}, so the tap hits the face first and has to
    // climb to the card.
    Object& face = element("face", {200, 200}, {100, 100}, &b.object());
    face.addComponent<Image>();
    step();
    tap(face.rect().position());
    EXPECT_EQ(clicks, std::vector<std::string>{"card"});
}

TEST_F(PointerTest, AClickAtAPointReachesWhatATapThereWould) {
    button("under", {500, 500}, {400, 400});
    button("over", {500, 500}, {100, 100});
    // Stands clear of the other two, so a click on it shows that a disabled button still counts as
    // hit though its listener does not run.
    Button& cover = button("cover", {800, 800}, {100, 100});
    cover.interactable = false;
    step();
    EXPECT_TRUE(engine.clickAt({500, 500}));
    EXPECT_TRUE(engine.clickAt({350, 350}));
    EXPECT_TRUE(engine.clickAt({800, 800})) << "taken, as a tap would be, and not passed on";
    EXPECT_FALSE(engine.clickAt({50, 1500})) << "nothing there";
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));
}

TEST_F(PointerTest, ANonInteractableButtonSwallowsTheTapItCovers) {
    button("card", {500, 500}, {400, 400});
    Button& cover = button("cover", {500, 500}, {400, 400});
    cover.interactable = false;
    step();
    tap({500, 500});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, InactiveScaledToZeroOrNonBlockingElementsAreNotHit) {
    button("under", {500, 500}, {400, 400});
    // Three buttons cover "under" completely, and each is ruled out by a different rule: inactive,
    // zero width, or a group that lets raycasts through. If one rule failed, "under" would not get
    // the tap.
    Button& hidden = button("hidden", {500, 500}, {400, 400});
    hidden.object().setActive(false);
    Button& flat = button("flat", {500, 500}, {400, 400});
    flat.rectTransform().scale.x = 0;
    Button& ghost = button("ghost", {500, 500}, {400, 400});
    ghost.object().addComponent<OpacityGroup>().blocksRaycasts = false;
    step();
    tap({500, 500});
    EXPECT_EQ(clicks, std::vector<std::string>{"under"});
}

TEST_F(PointerTest, AClickNeedsDownAndUpOnTheSameElement) {
    button("a", {200, 200}, {100, 100});
    button("b", {600, 200}, {100, 100});
    step();
    press({200, 200});
    // Down on "a" and up on "b" clicks neither. The second press moves 40 units but stays within
    // "b", which spans 550 to 650, and nothing there handles drags, so it clicks.
    release({600, 200});
    press({600, 200});
    moveHeld({640, 200});
    release({610, 210});
    EXPECT_EQ(clicks, std::vector<std::string>{"b"}) << "a moving finger still clicks its button";
}

// A button on something draggable (a list, a board): dragging moves the thing, and letting go
// over the button must not press it as well; a small wobble is still a tap.
TEST_F(PointerTest, ADragThatBeganOnTheButtonsParentIsNoClick) {
    std::vector<std::string> journal;
    Object& list = element("list", {500, 500}, {600, 600});
    list.addComponent<Image>();
    list.addComponent<Dragged>().journal = &journal;
    button("entry", {300, 300}, {200, 200}, &list);
    step();
    // The entry's centre is {500, 500}: the list's lower-left corner {200, 200} plus {300, 300}.
    const Vec2 at = engine.find("entry")->rect().position();
    press(at);
    // 40 units is past the drag threshold yet still on the button, which reaches 100 units to each
    // side. The finger then returns to where it started, so only the drag that began can be what
    // stops the click.
    moveHeld(at + Vec2{40, 0});
    moveHeld(at);
    release(at);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(journal.front(), "list:begin");
    EXPECT_EQ(journal.back(), "list:end");

    press(at);
    moveHeld(at + Vec2{4, 0});
    release(at + Vec2{4, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"entry"});
}

TEST_F(PointerTest, DownAndUpInOneFrameStillClick) {
    button("a", {200, 200}, {100, 100});
    step();
    // The button is never reported as held here, so a click must not depend on seeing a held frame
    // between down and up.
    frameWith({.mousePosition = {200, 200}, .mouseWentDown = true, .mouseWentUp = true});
    EXPECT_EQ(clicks, std::vector<std::string>{"a"});
}

TEST_F(PointerTest, DragEventsReachTheElementTheDragBeganOn) {
    std::vector<std::string> journal;
    Object& chip = element("chip", {100, 100}, {80, 80});
    chip.addComponent<Image>();
    chip.addComponent<Dragged>().journal = &journal;
    Object& other = element("other", {500, 100}, {80, 80});
    other.addComponent<Image>();
    other.addComponent<Dragged>().journal = &journal;
    step();
    press({100, 100});
    moveHeld({105, 100});  // under the threshold: no drag yet
    // Crossing the threshold gives both the begin and the first drag in this one frame. The
    // release at the last position adds an end but no further drag.
    moveHeld({300, 100});
    moveHeld({500, 100});  // over the other element
    release({500, 100});
    EXPECT_EQ(journal, (std::vector<std::string>{"chip:begin", "chip:drag 300", "chip:drag 500",
                                                 "chip:end"}));
}

TEST_F(PointerTest, TheFirstTouchDrivesEventsLikeTheMouse) {
    button("a", {200, 200}, {100, 100});
    step();
    // The second finger lands elsewhere in the same frame and must not take over the pointer from
    // the first.
    frameWith(
        {.touches = {{1, {200, 200}, TouchPhase::began}, {2, {900, 900}, TouchPhase::began}}});
    frameWith({.touches = {{1, {200, 200}, TouchPhase::ended}}});
    // A new finger with a new id drives the pointer once the first has lifted; its cancel ends the
    // press without a second click.
    frameWith({.touches = {{3, {200, 200}, TouchPhase::began}}});
    frameWith({.touches = {{3, {200, 200}, TouchPhase::canceled}}});
    EXPECT_EQ(clicks, std::vector<std::string>{"a"}) << "a cancelled touch does not click";
}

TEST_F(PointerTest, TapsFollowTheCanvasNotTheWindow) {
    engine.setScreenSize(540, 1200);  // a taller window: the canvas grows to 1080 x 2400
    Object& top = element("top", {0, 0}, {200, 100});
    // Anchored to the middle of the top edge, 50 units down: y = 2400 - 50 = 2350 on the grown
    // canvas, a height the 1200-pixel window does not have.
    top.rect().setAnchor({0.5f, 1});
    top.rect().anchoredPosition = {0, -50};
    top.addComponent<Image>();
    top.addComponent<Button>().addListener([this] { clicks.push_back("top"); });
    step();
    tap({540, 2350});
    EXPECT_EQ(clicks, std::vector<std::string>{"top"});
}

TEST_F(PointerTest, ASliderFollowsThePointer) {
    Object& s = element("slider", {540, 500}, {1000, 60});
    s.addComponent<Image>();
    auto& slider = s.addComponent<Slider>();
    slider.minValue = 10;
    slider.maxValue = 60;
    slider.wholeNumbers = true;
    slider.setValueWithoutNotify(10);
    std::vector<float> seen;
    slider.addListener([&](float v) { seen.push_back(v); });
    step();
    // The slider spans x from 40 to 1040, so its left end gives 10, the value it already holds,
    // and listeners hear nothing. The middle gives 10 + 0.5 * 50 = 35, and the release at the
    // right end still moves it, to 60.
    press({40, 500});
    moveHeld({540, 500});
    release({1040, 500});
    EXPECT_EQ(seen, (std::vector<float>{35, 60}));
}

}  // namespace
}  // namespace engine_test
