/*
 * Checks what engine.instantiate copies and when engine.destroy takes effect. A clone gets its own
 * children, parts and field values; references into the cloned tree lead to the copies, while
 * those to outside objects stay as they were. Listeners added in code are left behind. Destroying
 * marks an object, and its disable and destroy calls come at the end of the frame, after which
 * handles read none. The tests build small trees, advance frames with step and compare original
 * and copy.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/animator.h"

namespace engine_test {
namespace {

// A component with handle fields, like a controller's scene references.
class Holder : public ComponentOf<Holder> {
public:
    int number = 0;
    ObjectRef inside;
    ObjectRef outside;
    Ref<Image> image;

    // Each handle field has to be passed to the map, so a new one must be added here too. The map
    // redirects a handle whose target was cloned and leaves others alone; number is a plain value
    // and needs nothing.
    void remapRefs(const CloneMap& map) override {
        map.remap(inside);
        map.remap(outside);
        map.remap(image);
    }
};

TEST_F(EngineTest, CloneKeepsOrderNamesFieldsAndRemapsInnerReferences) {
    Object& elsewhere = engine.createObject("elsewhere");
    Object& cell = engine.createObject("cell");
    cell.setTag("cell");
    Object& tile = engine.createObject("tile", &cell);
    Object& back = engine.createObject("back", &tile);
    Object& face = engine.createObject("face", &tile);
    face.addComponent<Image>().color = {0.1f, 0.2f, 0.3f, 0.4f};
    // Hidden so that the clone is seen to keep an active flag that is not the default.
    back.setActive(false);
    Holder& h = tile.addComponent<Holder>();
    h.number = 7;
    // inside and image lead into the tree under cell, outside to an object that is not cloned.
    h.inside = face;
    h.outside = elsewhere;
    h.image = face.getComponent<Image>();
    tile.rect().sizeDelta = {123, 45};

    Object& board = engine.createObject("board");
    Object& copy = engine.instantiate(cell, &board);

    ASSERT_EQ(copy.parent(), &board);
    EXPECT_EQ(copy.name(), "cell");
    EXPECT_EQ(copy.tag(), "cell");
    Object* copiedTile = copy.child(0);
    ASSERT_NE(copiedTile, nullptr);
    EXPECT_EQ(copiedTile->child(0)->name(), "back");
    EXPECT_EQ(copiedTile->child(1)->name(), "face");
    EXPECT_FALSE(copiedTile->child(0)->activeSelf());
    EXPECT_EQ(copiedTile->rect().sizeDelta, (Vec2{123, 45}));
    Holder* ch = copiedTile->getComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->number, 7);
    // Must be the copy's own face. A plain copy of the field would still lead to the original.
    EXPECT_EQ(ch->inside.get(), copiedTile->child(1));
    EXPECT_EQ(ch->image.get(), copiedTile->child(1)->getComponent<Image>());
    EXPECT_EQ(ch->image->color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(ch->outside.get(), &elsewhere);
    EXPECT_EQ(h.inside.get(), &face) << "the original is untouched";
}

// Parts the frame looks up on every object are found once, as they are added: the first of its
// kind in the order added, on the original and on a clone alike.
TEST_F(EngineTest, AnObjectAndItsCloneFindTheFirstPartOfEachKind) {
    Object& o = engine.createObject("o");
    // Added ahead of the images, so the first part of all is not the first Image.
    o.addComponent<Outline>();
    Image& first = o.addComponent<Image>();
    first.color = {1, 0, 0, 1};
    // A second image in another colour: a lookup that took the last one would read green, not red.
    o.addComponent<Image>().color = {0, 1, 0, 1};
    o.addComponent<Text>().text = "x";
    Object& copy = engine.instantiate(o);
    for (Object* each : {&o, &copy}) {
        ASSERT_NE(each->getComponent<Image>(), nullptr);
        EXPECT_EQ(each->getComponent<Image>()->color, (Color{1, 0, 0, 1}));
        // A copied part has to name the copy as its object, not the object it was copied from.
        EXPECT_EQ(&each->getComponent<Image>()->object(), each);
        ASSERT_NE(each->getComponent<Text>(), nullptr);
        EXPECT_EQ(&each->getComponent<Text>()->object(), each);
        EXPECT_NE(each->getComponent<Outline>(), nullptr);
        EXPECT_EQ(each->getComponent<Button>(), nullptr);
        EXPECT_EQ(each->getComponent<OpacityGroup>(), nullptr);
    }
    EXPECT_EQ(o.getComponent<Image>(), &first);
}

TEST_F(EngineTest, AnimatorTracksOfACloneMoveTheClone) {
    Object& tile = engine.createObject("tile");
    Object& face = engine.createObject("face", &tile);
    auto& animator = tile.addComponent<Animator>();
    // The track has no delay or duration, so it applies as soon as the parameter changes. Its
    // target lies inside the cloned tree and has to be remapped like any other handle.
    animator.motions.push_back(
        {"image visible", true, {Track{.target = face, .property = Property::scale, .to = 0}}});
    Object& copy = engine.instantiate(tile);
    copy.getComponent<Animator>()->setBool("image visible", true);
    step();
    EXPECT_EQ(copy.child(0)->rect().scale.x, 0);
    // Had the track kept its old target, the original's face would have shrunk instead.
    EXPECT_EQ(face.rect().scale.x, 1);
}

TEST_F(EngineTest, ButtonListenersAddedInCodeDoNotFollowAClone) {
    Object& o = engine.createObject("button");
    auto& button = o.addComponent<Button>();
    button.addListener([] {});
    Object& copy = engine.instantiate(o);
    EXPECT_EQ(copy.getComponent<Button>()->listenerCount(), 0u);
}

TEST_F(EngineTest, ADestroyedObjectsHandleReadsNoneFromTheEndOfThatFrame) {
    Object& o = engine.createObject("doomed");
    Object& child = engine.createObject("child", &o);
    ObjectRef ref(o), childRef(child);
    bool seenDuringFrame = false;
    auto& probe = engine.createObject("probe").addComponent<Probe>();
    // Destroys the object in the middle of a frame and looks at the handle straight after: it
    // still reads the object. In later frames the handle is empty and the branch is passed over.
    probe.onUpdate = [&](Probe&) {
        if (ref) {
            engine.destroy(*ref);
            seenDuringFrame = static_cast<bool>(ref);
        }
    };
    step();  // start
    step();  // update destroys
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(ref);
    // The child was never destroyed by name; it goes with its parent.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.find("doomed"), nullptr);
}

TEST_F(EngineTest, DestroyCallsDisableAndDestroyOnceAtTheEndOfTheFrame) {
    std::vector<std::string> journal;
    Object& o = engine.createObject("o");
    auto& p = o.addComponent<Probe>();
    p.journal = &journal;
    p.label = "p";
    step();
    engine.destroy(o);
    // A second call in the same frame must not lead to a second disable or destroy.
    engine.destroy(o);
    // Neither call has an effect of its own yet; the journal holds just the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:start", "p:update"}));
    step();
    // No second "p:update": an object destroyed between frames is not updated in the next one.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:start", "p:update", "p:disable", "p:destroy"}));
}

}  // namespace
}  // namespace engine_test
