/*
 * Runs the game's engine and scenes from code, one made-up input frame at a time. The constructor
 * builds the services, gives the engine pointers to them and registers the scenes; start() or
 * open() then loads one. Taps, drags and waits all come down to frame(), which moves the ads and
 * the engine on by the same fixed time, and the lookup methods read the state that results.
 */
#include "platform/headless/headless_game.h"

#include "platform/ads/ad_overlay.h"
#include "platform/analytics/jsonl_analytics.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "scenes/scene_list.h"
#include "shell/pref_keys.h"

#ifndef PAIRS_TEST_ASSETS_DIR
#define PAIRS_TEST_ASSETS_DIR ""
#endif

namespace headless {

using engine::InputFrame;
using engine::Vec2;

HeadlessGame::HeadlessGame(HeadlessOptions options) : options_(std::move(options)) {
    if (options_.assets.empty()) options_.assets = PAIRS_TEST_ASSETS_DIR;
    assets_ = std::make_unique<engine::AssetFolder>(options_.assets);
    random_ = std::make_unique<engine::SeededRandom>(options_.seed);
    // Without a data folder the preferences live as long as this object and events go to events_
    // alone. With one, preferences go to a database and each event goes both to a file and to
    // events_, so eventNames() works either way.
    if (options_.dataDir.empty()) {
        prefs_ = std::make_unique<platform::MemoryPrefStore>();
        analytics_ = &events_;
    } else {
        std::filesystem::create_directories(options_.dataDir);
        prefs_ =
            std::make_unique<platform::SqlitePrefStore>(options_.dataDir / "prefs.sqlite", log_);
        // The callback reads the stored number whenever it is called, so prefs_ has to exist
        // before this object does.
        file_ = std::make_unique<platform::JsonlAnalytics>(
            options_.dataDir / "events.jsonl",
            [this] { return prefs_->getInt(pairs::keys::numsesiones); }, log_);
        tee_ = std::make_unique<TeeAnalytics>(*file_, events_);
        analytics_ = tee_.get();
    }
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineServices{&log_, random_.get(), assets_.get(), &audio_, &urls_});
    engine_->setScreenSize(options_.screenWidth, options_.screenHeight);
    engine_->setSystemLanguage(options_.systemLanguage);
    platform::LocalAdOptions adOptions;
    // Text that cannot be parsed falls back to the default fill instead of failing.
    adOptions.fill = platform::parseAdFill(options_.adFill).value_or(platform::AdFill{});
    ads_ = std::make_unique<platform::LocalAdService>(
        engine_->frameQueue(), log_, [this] { return random_->value(); }, adOptions);
    launch_.openScene = options_.openScene;
    engine_->provide<platform::PrefStore>(prefs_.get());
    engine_->provide<platform::Analytics>(analytics_);
    // One ad object is provided under three types, so code reaches the same state whichever it
    // asks for. The engine gets plain pointers; ownership stays here.
    engine_->provide<platform::MobileAds>(ads_.get());
    engine_->provide<platform::RewardedVideo>(ads_.get());
    engine_->provide<platform::LocalAdService>(ads_.get());
    engine_->provide<pairs::Deployment>(&options_.deployment);
    engine_->provide<pairs::Launch>(&launch_);
    pairs::registerScenes(*engine_);
    platform::installAdOverlay(*engine_, *ads_);
}

// The engine goes first: its objects may still talk to the services.
HeadlessGame::~HeadlessGame() {
    engine_.reset();
}

std::vector<std::string> HeadlessGame::eventNames() const {
    std::vector<std::string> names;
    for (auto& e : events_.events()) names.push_back(e.name);
    return names;
}

void HeadlessGame::start() {
    open(pairs::kStartupScene);
}

void HeadlessGame::open(const std::string& scene) {
    engine_->loadSceneNow(scene);
    engine_->layoutNow();
}

void HeadlessGame::frame(InputFrame input) {
    // Without a button event the given position is ignored and the last one is used, so an empty
    // frame from step() leaves the pointer where it was instead of at the origin.
    input.mousePosition = input.mouseWentDown || input.mouseWentUp || input.mouseHeld
                              ? input.mousePosition
                              : pointer_;
    pointer_ = input.mousePosition;
    ads_->advance(static_cast<float>(options_.frameSeconds));
    engine_->frame(options_.frameSeconds, std::move(input));
}

void HeadlessGame::step(int frames) {
    for (int i = 0; i < frames; ++i) frame({});
}

void HeadlessGame::stepSeconds(double seconds) {
    // Rounds to the nearest frame: 0.4 seconds at 0.25 a frame is 1.6, so 2 frames.
    step(static_cast<int>(seconds / options_.frameSeconds + 0.5));
}

bool HeadlessGame::stepUntil(const std::function<bool()>& done, double seconds) {
    // Cuts down instead of rounding: 0.4 seconds at 0.25 a frame allows 1 frame. The condition is
    // tested before each frame and once after the last, so zero seconds still tests it once.
    int frames = static_cast<int>(seconds / options_.frameSeconds);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

engine::Object* HeadlessGame::find(std::string_view nameOrPath) const {
    // A slash marks a path; anything else is looked up as a name.
    if (nameOrPath.find('/') != std::string_view::npos) return engine_->findPath(nameOrPath);
    return engine_->find(nameOrPath);
}

std::optional<Vec2> HeadlessGame::centre(std::string_view nameOrPath) const {
    engine::Object* o = find(nameOrPath);
    if (!o) return {};
    return o->rect().canvasCentre();
}

void HeadlessGame::tapAt(Vec2 at) {
    // Press and release need a frame each, both at the same point.
    frame({.mousePosition = at, .mouseHeld = true, .mouseWentDown = true});
    frame({.mousePosition = at, .mouseWentUp = true});
}

bool HeadlessGame::tap(std::string_view nameOrPath) {
    auto at = centre(nameOrPath);
    if (!at) return false;
    tapAt(*at);
    return true;
}

bool HeadlessGame::drag(std::string_view from, std::string_view to, int steps) {
    // Both centres are taken before the press, so a target that moves during the drag is not
    // followed.
    auto a = centre(from), b = centre(to);
    if (!a || !b) return false;
    frame({.mousePosition = *a, .mouseHeld = true, .mouseWentDown = true});
    // Four steps hold the pointer at 1/4, 2/4, 3/4 and the end; zero steps give just the press and
    // the release.
    for (int i = 1; i <= steps; ++i)
        frame({.mousePosition = lerp(*a, *b, float(i) / steps), .mouseHeld = true});
    frame({.mousePosition = *b, .mouseWentUp = true});
    return true;
}

void HeadlessGame::pressBack() {
    frame({.back = true});
}

std::string HeadlessGame::text(std::string_view nameOrPath) const {
    engine::Object* o = find(nameOrPath);
    if (!o) return "";
    // The object's own label wins over one found below it. An empty result can mean no object, no
    // label or an empty label.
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
