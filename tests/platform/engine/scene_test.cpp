/*
 * Checks the order in which scenes, objects and components live through frames: loads, lookups,
 * start and disable, scaled time, and input filters. Probes write "label:event" lines to a
 * journal, and most tests compare that journal or a lookup after stepping frames. A load asked for
 * during a frame is carried out once the frame's updates are done, so the old scene's teardown
 * follows its last update and the new scene starts a frame later.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine_test {
namespace {

class SceneTest : public EngineTest {
protected:
    std::vector<std::string> journal;

    void SetUp() override {
        EngineTest::SetUp();
        // Registering stores a builder; the probe is made when the scene loads, and made again on
        // a reload.
        engine.registerScene("menu", [this](Engine& e) { addProbe(e, "menu"); });
        engine.registerScene("game", [this](Engine& e) { addProbe(e, "game"); });
    }
    // The label is both the object's name and the journal prefix, so find(label) and the "label:"
    // lines concern the same probe.
    Probe& addProbe(Engine& e, const std::string& label) {
        auto& p = e.createObject(label).addComponent<Probe>();
        p.journal = &journal;
        p.label = label;
        return p;
    }
};

TEST_F(SceneTest, ALoadAskedDuringAFrameHappensAfterItAndStartsOnTheNextFrame) {
    engine.loadSceneNow("menu");
    Probe* menu = engine.find("menu")->getComponent<Probe>();
    menu->onUpdate = [&](Probe&) { engine.loadScene("game"); };
    // Made after the menu's probe, it updates after the load was requested; its "late:update"
    // shows that the frame still runs to its end.
    addProbe(engine, "late");
    step();
    EXPECT_EQ(engine.activeSceneName(), "game");
    EXPECT_EQ(journal, (std::vector<std::string>{"menu:start", "late:start", "menu:update",
                                                 "late:update", "menu:disable", "menu:destroy",
                                                 "late:disable", "late:destroy"}));
    // The new scene is already built here, yet no "game:start" was in the journal: starting is
    // left to the next frame.
    ASSERT_NE(engine.find("game"), nullptr);
    journal.clear();
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"game:start", "game:update"}));
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndReloadsRebuild) {
    engine.loadSceneNow("menu");
    Object& manager = engine.createObject("GameManager");
    engine.keepAcrossLoads(manager);
    // A reference that empties on destruction is needed here: the rebuilt menu has the same name,
    // and could even get the same address, so a raw pointer would prove nothing.
    ObjectRef firstMenu(engine.find("menu"));
    // Loading the active scene by its own name is a full reload, with the old objects destroyed
    // and the builder run again.
    engine.loadScene(engine.activeSceneName());
    step();
    EXPECT_FALSE(firstMenu);
    EXPECT_NE(engine.find("menu"), nullptr);
    EXPECT_EQ(engine.find("GameManager"), &manager);
    engine.loadScene("game");
    step();
    EXPECT_EQ(engine.find("GameManager"), &manager);
    EXPECT_EQ(engine.find("menu"), nullptr);
}

TEST_F(SceneTest, AnUnknownSceneIsAnErrorAndChangesNothing) {
    engine.loadSceneNow("menu");
    engine.loadScene("nowhere");
    // A pending load would take effect at the end of this frame, so the checks have to come after
    // it.
    step();
    EXPECT_EQ(engine.activeSceneName(), "menu");
    EXPECT_NE(engine.find("menu"), nullptr);
}

TEST_F(EngineTest, FindByNameAndTagSkipInactiveObjects) {
    Object& holder = engine.createObject("holder");
    Object& a = engine.createObject("x", &holder);
    a.setTag("cell");
    Object& b = engine.createObject("x");
    b.setTag("cell");
    // Only the parent is switched off; its child is hidden along with it although its own flag was
    // not touched.
    holder.setActive(false);
    EXPECT_EQ(engine.find("x"), &b);
    EXPECT_EQ(engine.findAllWithTag("cell"), std::vector<Object*>{&b});
    holder.setActive(true);
    // With both visible, the one made first wins, and the tag search lists them in the same order.
    EXPECT_EQ(engine.find("x"), &a);
    EXPECT_EQ(engine.findAllWithTag("cell"), (std::vector<Object*>{&a, &b}));
    EXPECT_EQ(engine.findPath("holder/x"), &a);
    b.setActive(false);
    // A path starts at the top level, so "x" means b, now hidden, and does not fall back to
    // holder's child.
    EXPECT_EQ(engine.findPath("x"), nullptr);
}

TEST_F(EngineTest, StartRunsOnceOnTheFirstActiveFrameAndDisableWhenHidden) {
    std::vector<std::string> journal;
    Object& o = engine.createObject("o");
    o.setActive(false);
    auto& p = o.addComponent<Probe>();
    p.journal = &journal;
    p.label = "p";
    step();
    EXPECT_TRUE(journal.empty());
    o.setActive(true);
    step();
    // Off and on again between two frames leaves one "p:disable" in the journal and no second
    // "p:start".
    o.setActive(false);
    o.setActive(true);
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"p:start", "p:update", "p:disable", "p:update"}));
}

TEST_F(EngineTest, TimeScaleMultipliesFrameTimeButNotUnscaledTime) {
    engine.time().setTimeScale(0.5f);
    // Ten frames of 0.1 s at half speed add up to 0.5 s of scaled time and 1.0 s of unscaled time.
    step(10, 0.1);
    EXPECT_NEAR(engine.time().time(), 0.5, 1e-6);
    EXPECT_NEAR(engine.time().unscaledTime(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.05f);
}

// A layer above the scenes takes the back key before any component sees it, and what it
// posts in reply is heard in the same frame.
TEST_F(EngineTest, AnInputFilterSeesTheFrameFirstAndMayTakeTheBackKey) {
    std::vector<std::string> journal;
    bool taking = false;
    engine.addInputFilter([&](InputFrame& input) {
        if (!input.back || !taking) return;
        // Clearing the flag is how the filter takes the key: the components then read an input
        // without it.
        input.back = false;
        engine.frameQueue().post([&] { journal.push_back("layer:back"); });
    });
    auto& p = engine.createObject("o").addComponent<Probe>();
    p.onUpdate = [&](Probe& self) {
        if (self.engine().input().backKeyDown()) journal.push_back("scene:back");
    };
    // Four frames follow: no key, a key the filter lets through, a key it takes, and no key again.
    // Two journal lines are expected, so the idle frames must add none.
    step();
    frameWith({.back = true});
    taking = true;
    frameWith({.back = true});
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"scene:back", "layer:back"}));

    // Clearing the engine drops the filters with the objects they served.
    engine.clear();
    journal.clear();
    // taking is still true, so a filter that had outlived clear() would write "layer:back" here.
    frameWith({.back = true});
    step();
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// Keeps errors alone; lines of other levels are dropped, so the count below is a count of errors.
struct Lines : Log {
    std::vector<std::string> errors;
    void write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::error) errors.emplace_back(text);
    }
};

// Loading at once from inside update() would free the objects the frame is walking.
TEST(SceneGuardTest, ALoadNowFromInsideAFrameIsAnErrorAndWaitsForTheFrameToEnd) {
    // Declared before the engine, which holds a pointer to it, so that it is destroyed after the
    // engine.
    Lines log;
    Engine engine(EngineServices{.log = &log});
    std::vector<std::string> journal;
    auto probe = [&](Engine& e, const std::string& label) -> Probe& {
        auto& p = e.createObject(label).addComponent<Probe>();
        p.journal = &journal;
        p.label = label;
        return p;
    };
    engine.registerScene("menu", [&](Engine& e) {
        // The immediate load is turned into a deferred one: the journal below has the same order
        // as with loadScene(), and the difference is the logged error.
        probe(e, "menu").onUpdate = [&](Probe&) { e.loadSceneNow("game"); };
        probe(e, "late");
    });
    engine.registerScene("game", [&](Engine& e) { probe(e, "game"); });
    engine.loadSceneNow("menu");
    engine.frame(1.0 / 60, {});
    EXPECT_EQ(engine.activeSceneName(), "game");
    EXPECT_EQ(journal, (std::vector<std::string>{"menu:start", "late:start", "menu:update",
                                                 "late:update", "menu:disable", "menu:destroy",
                                                 "late:disable", "late:destroy"}));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("during a frame"), std::string::npos);
}

}  // namespace
}  // namespace engine_test
