/*
 * Runs an engine by hand for tests: no time passes and no input arrives except through a call that
 * draws one frame with the given seconds and input. The pointer helpers build on this, each
 * spending one frame on one state of the mouse, so a tap is two frames. A journal shared by
 * several probes shows the order of their calls across objects.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/layout.h"
#include "platform/engine/ui.h"

namespace engine_test {

using namespace engine;

// A component whose behaviour a test fills in with lambdas.
class Probe : public ComponentOf<Probe> {
public:
    std::function<void(Probe&)> onStart, onUpdate;
    // Borrowed and optional; a vector set here must outlive the probe, which writes to it as late
    // as onDestroy().
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void start() override {
        note("start");
        if (onStart) onStart(*this);
    }
    void update() override {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};

class EngineTest : public ::testing::Test {
protected:
    Engine engine;

    void SetUp() override { engine.setScreenSize(1080, 1920); }

    void step(int frames = 1, double seconds = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) engine.frame(seconds, {});
    }
    void frameWith(InputFrame in, double seconds = 1.0 / 60) {
        engine.frame(seconds, std::move(in));
    }

    // An element of `size` with its centre at `centre` (canvas units), under `parent`.
    Object& element(const std::string& name, Vec2 centre, Vec2 size, Object* parent = nullptr) {
        Object& o = engine.createObject(name, parent);
        // Anchored to the parent's lower-left corner, so the centre {200, 200} in a 400 x 400
        // parent is its middle.
        o.rect().setAnchor({0, 0});
        o.rect().sizeDelta = size;
        o.rect().anchoredPosition = centre;
        return o;
    }
    void press(Vec2 at) {
        frameWith({.mousePosition = at, .mouseHeld = true, .mouseWentDown = true});
    }
    void moveHeld(Vec2 at) { frameWith({.mousePosition = at, .mouseHeld = true}); }
    void release(Vec2 at) { frameWith({.mousePosition = at, .mouseWentUp = true}); }
    void tap(Vec2 at) {
        press(at);
        release(at);
    }
};

}  // namespace engine_test
