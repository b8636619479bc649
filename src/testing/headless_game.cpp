/*
 * Assembles a game around recorders for sound, links and events, then drives it in steps of a
 * fixed length. Taps, drags, keys and waits all end in one method that fills in the pointer
 * position and passes the input to the game. Elements are looked up afresh on each call, and a tap
 * or drag whose element is absent returns false without running a frame.
 */
#include "testing/headless_game.h"

#include <stdexcept>

#include "platform/ads/ad_fill.h"

#ifndef PAIRS_TEST_ASSETS_DIR
#define PAIRS_TEST_ASSETS_DIR ""
#endif

namespace headless {

using engine::InputFrame;
using engine::Vec2;

HeadlessGame::HeadlessGame(HeadlessOptions options) : options_(std::move(options)) {
    if (options_.assets.empty()) options_.assets = PAIRS_TEST_ASSETS_DIR;
    app::GameSetup setup;
    setup.seed = options_.seed;
    setup.dataDir = options_.dataDir;
    setup.assets = options_.assets;
    setup.systemLanguage = options_.systemLanguage;
    setup.width = options_.screenWidth;
    setup.height = options_.screenHeight;
    // Text that does not parse falls back to the default fill instead of failing.
    setup.ads.fill = platform::parseAdFill(options_.adFill).value_or(platform::AdFill{});
    setup.deployment = options_.deployment;
    setup.openScene = options_.openScene;
    setup.helpFirstTime = options_.helpFirstTime;
    // The log and recorders are passed by reference or address; they are declared before game_ and
    // so are destroyed after it.
    game_ =
        app::Game::assemble(setup, log_, {.audio = &audio_, .urls = &urls_, .eventTap = &events_});
    // The other methods use game_ without a check, so construction must not succeed without one.
    if (!game_) throw std::runtime_error("the headless game could not be assembled");
}

HeadlessGame::~HeadlessGame() = default;

std::vector<std::string> HeadlessGame::eventNames() const {
    std::vector<std::string> names;
    for (auto& e : events_.events()) names.push_back(e.name);
    return names;
}

void HeadlessGame::start() {
    game_->start();
}

void HeadlessGame::open(const std::string& scene) {
    engine().loadSceneNow(scene);
    engine().layoutNow();
}

// Input with no button activity takes the last pointer position, so plain frames and key presses
// do not move the pointer. A release counts as activity and brings its own position.
void HeadlessGame::frame(InputFrame input) {
    input.mousePosition = input.mouseWentDown || input.mouseWentUp || input.mouseHeld
                              ? input.mousePosition
                              : pointer_;
    pointer_ = input.mousePosition;
    game_->step(options_.frameSeconds, std::move(input));
}

void HeadlessGame::step(int frames) {
    for (int i = 0; i < frames; ++i) frame({});
}

void HeadlessGame::stepSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under 6 still runs 6 frames.
    step(static_cast<int>(seconds / options_.frameSeconds + 0.5));
}

bool HeadlessGame::stepUntil(const std::function<bool()>& done, double seconds) {
    int frames = static_cast<int>(seconds / options_.frameSeconds);
    // The condition is tested before each frame and once after the last, so one that already holds
    // costs no frame, and zero seconds still tests it once.
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

engine::Object* HeadlessGame::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return game_->engine().findPath(nameOrPath);
    return game_->engine().find(nameOrPath);
}

std::optional<Vec2> HeadlessGame::centre(std::string_view nameOrPath) const {
    engine::Object* o = find(nameOrPath);
    if (!o) return {};
    return o->rect().canvasCentre();
}

void HeadlessGame::tapAt(Vec2 at) {
    frame({.mousePosition = at, .mouseHeld = true, .mouseWentDown = true});
    frame({.mousePosition = at, .mouseWentUp = true});
}

bool HeadlessGame::tap(std::string_view nameOrPath) {
    auto at = centre(nameOrPath);
    if (!at) return false;
    tapAt(*at);
    return true;
}

// Both centres are measured before the press, so a missing end leaves no button down. Ten steps
// take 12 frames: the press, ten moves of which the last reaches the target, and the release. With
// steps 0 the pointer jumps straight to the release.
bool HeadlessGame::drag(std::string_view from, std::string_view to, int steps) {
    auto a = centre(from), b = centre(to);
    if (!a || !b) return false;
    frame({.mousePosition = *a, .mouseHeld = true, .mouseWentDown = true});
    for (int i = 1; i <= steps; ++i)
        frame({.mousePosition = lerp(*a, *b, float(i) / steps), .mouseHeld = true});
    frame({.mousePosition = *b, .mouseWentUp = true});
    return true;
}

void HeadlessGame::pressBack() {
    frame({.back = true});
}

void HeadlessGame::hoverAt(Vec2 at) {
    // Must be set first, because the empty input takes its position from here.
    pointer_ = at;
    frame({});
}

void HeadlessGame::pressKey(engine::Key key, bool shift, bool ctrl) {
    InputFrame input;
    input.keys.push_back({key, shift, false, ctrl});
    frame(std::move(input));
}

std::string HeadlessGame::text(std::string_view nameOrPath) const {
    engine::Object* o = find(nameOrPath);
    if (!o) return "";
    // An element's own label decides even when its text is empty; only without one is the search
    // taken below.
    if (auto* t = o->getComponent<engine::Text>()) return t->text;
    auto* t = o->getComponentInChildren<engine::Text>(true);
    return t ? t->text : "";
}

std::string HeadlessGame::picture(std::string_view nameOrPath) const {
    engine::Object* o = find(nameOrPath);
    auto* image = o ? o->getComponent<engine::Image>() : nullptr;
    return image ? image->picture.texture : "";
}

}  // namespace headless
