#include "app/game.h"

#include <algorithm>
#include <chrono>

#include "app/modules.h"
#include "game/game_title.h"
#include "game/keyboard_focus.h"
#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "platform/ads/ad_overlay.h"
#include "platform/analytics/jsonl_analytics.h"
#include "platform/analytics/tee_analytics.h"
#include "platform/engine/asset_folder.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/web_page.h"

namespace app {
namespace {

// What a frame may spend baking pictures and rendering labels: a new screen's first frames
// prepare it a part at a time, the window showing the screen before, rather than one frame
// taking it all.
constexpr auto kPrepareBudget = std::chrono::milliseconds(5);

// Adverts draw from a stream of their own, so a fill setting never changes the deal.
constexpr uint32_t kAdStream = 0x9e3779b9u;

}  // namespace

// The services the game owns, in the order they must be torn down (last first).
struct Game::Parts {
    explicit Parts(uint32_t seed) : random(seed), adRandom(seed ^ kAdStream) {}
    engine::SeededRandom random;
    engine::SeededRandom adRandom;
    std::unique_ptr<engine::AssetFolder> assets;
    std::unique_ptr<platform::Analytics> events;
    std::unique_ptr<platform::Analytics> tee;
    platform::NoAnalytics none;
    platform::AdTexts adTexts;
};

Game::Game(GameSetup setup, engine::Log& log) : setup_(std::move(setup)), log_(log) {}

// The engine goes first: its objects may still talk to the services.
Game::~Game() {
    if (engine_) engine_->clear();
    engine_.reset();
}

std::unique_ptr<Game> Game::assemble(const GameSetup& setup, engine::Log& log,
                                     GameOutlets outlets) {
    std::unique_ptr<Game> game(new Game(setup, log));
    if (!game->build(outlets)) return nullptr;
    return game;
}

bool Game::build(GameOutlets outlets) {
    parts_ = std::make_unique<Parts>(setup_.seed);
    parts_->assets = std::make_unique<engine::AssetFolder>(setup_.assets);

    if (setup_.window) {
        sdl::SdlOptions options;
        options.width = setup_.width;
        options.height = setup_.height;
        options.renderer = setup_.renderer;
        options.assets = setup_.assets;
        // A page's icons are its own (the manifest's).
        options.icon = sdl::inPage() ? "" : "icon";
        options.title = pairs::kGameTitle.in(pairs::languageForSystem(setup_.systemLanguage));
        // Not in the browser: its data folder is held in memory and copied to the page's
        // storage whole, where megabytes of pixels would cost more than they save.
        if (!setup_.dataDir.empty() && !sdl::inPage()) options.bakeCache = setup_.dataDir / "bakes";
        window_ = std::make_unique<sdl::SdlHost>();
        if (!window_->open(options, log_)) {
            log_.error("Cannot open the game window; --headless runs without one");
            return false;
        }
    }

    platform::Analytics* analytics = nullptr;
    if (setup_.dataDir.empty()) {
        prefs_ = std::make_unique<platform::MemoryPrefStore>();
        analytics = outlets.eventTap ? outlets.eventTap : &parts_->none;
    } else {
        std::error_code made;
        std::filesystem::create_directories(setup_.dataDir, made);
        prefs_ = std::make_unique<platform::SqlitePrefStore>(setup_.dataDir / "prefs.sqlite", log_);
        parts_->events = std::make_unique<platform::JsonlAnalytics>(
            setup_.dataDir / "events.jsonl",
            [this] { return prefs_->getInt(pairs::keys::numsesiones); }, log_);
        analytics = parts_->events.get();
        if (outlets.eventTap) {
            parts_->tee =
                std::make_unique<platform::TeeAnalytics>(*parts_->events, *outlets.eventTap);
            analytics = parts_->tee.get();
        }
    }

    engine::EngineServices services{.log = &log_,
                                    .random = &parts_->random,
                                    .resources = parts_->assets.get(),
                                    .audio = outlets.audio,
                                    .urls = outlets.urls};
    if (window_) {
        services.resources = &window_->resources();
        if (!services.audio) services.audio = &window_->audio();
        if (!services.urls) services.urls = &window_->urls();
    }
    engine_ = std::make_unique<engine::Engine>(services);
    engine_->setSystemLanguage(setup_.systemLanguage);
    if (window_) {
        window_->renderer().setPrepareBudget(kPrepareBudget);
        window_->setHeldFrameDrawer([this] { engine_->drawHeldFrame(window_->renderer()); });
    }
    engine_->setScreenSize(window_ ? window_->pixelWidth() : setup_.width,
                           window_ ? window_->pixelHeight() : setup_.height);

    ads_ = std::make_unique<platform::LocalAdService>(
        engine_->frameQueue(), log_, [this] { return parts_->adRandom.value(); }, setup_.ads);

    services_.prefs = prefs_.get();
    services_.analytics = analytics;
    services_.mobileAds = ads_.get();
    services_.rewardedVideo = ads_.get();
    services_.advertTexts = &parts_->adTexts;
    services_.deployment = setup_.deployment;
    // Opening the start-up scene again from start-up would start the game again every frame.
    if (setup_.openScene != pairs::scenes::startup) services_.launch.openScene = setup_.openScene;
    services_.launch.helpFirstTime = setup_.helpFirstTime;
    if (std::string missing = services_.missing(); !missing.empty()) {
        log_.error("The game was assembled without its " + missing);
        return false;
    }
    engine_->setGameContext(&services_);

    services_.modules = gameModules();
    for (const pairs::Module& module : services_.modules)
        for (const pairs::SceneEntry& scene : module.scenes)
            engine_->registerScene(scene.name, scene.build);
    platform::installAdOverlay(*engine_, *ads_, &parts_->adTexts);
    pairs::installKeyboardFocus(*engine_);
    return true;
}

void Game::start() {
    engine_->loadSceneNow(pairs::scenes::startup);
    engine_->layoutNow();
    // Loading is over: the window's pixels come in now, not a page at a time in the first frame.
    if (window_) window_->renderer().readyWindow();
}

ScriptPlayer::FrameActions Game::step(double seconds, engine::InputFrame input) {
    ScriptPlayer::FrameActions actions;
    if (script_) actions = script_->beforeFrame(*engine_, seconds, input);
    if (actions.resize) {
        // A window has the size its frame gives it; a headless screen takes the script's.
        if (window_) {
            log_.warning("a scripted resize needs --headless; the window keeps its size");
        } else {
            engine_->setScreenSize(actions.resize->first, actions.resize->second);
        }
    }
    // In the background nothing runs, as in a minimised window.
    if (actions.paused) return actions;
    // A screenshot reads the whole frame: a renderer that does not keep its frame draws it
    // whole, whatever changed.
    if (!actions.screenshots.empty() && window_ && !window_->renderer().keepsFrame())
        engine_->redrawAll();
    // Advert videos count down in real time, whatever the game's time scale.
    ads_->advance(static_cast<float>(seconds));
    engine_->frame(seconds, std::move(input), window_ ? &window_->renderer() : nullptr);
    // A change of language reloads the scene; the title follows it then.
    if (window_ && engine_->sceneLoads() != titledAtLoad_) {
        titledAtLoad_ = engine_->sceneLoads();
        window_->setTitle(pairs::kGameTitle.in(prefs_->getString(pairs::keys::idioma)));
    }
    return actions;
}

double Game::idleSeconds() const {
    return std::min(engine_->idleSeconds(), ads_->secondsToNextChange());
}

}  // namespace app
