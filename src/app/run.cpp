#include "app/run.h"

#include <iostream>
#include <random>

#include "app/assets_check.h"
#include "app/config.h"
#include "app/console_log.h"
#include "app/data_folder.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/local_ad_service.h"
#include "platform/analytics/jsonl_analytics.h"
#include "platform/engine/asset_folder.h"
#include "platform/engine/engine.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/window_loop.h"
#include "scenes/scene_list.h"
#include "shell/deployment.h"
#include "shell/pref_keys.h"

namespace app {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// Frames at a fixed 60 per second, no window: for scripted checks and CI.
int runHeadless(engine::Engine& engine, platform::LocalAdService& ads, const Options& options,
                ScriptPlayer* script) {
    long frames = options.seconds ? std::lround(*options.seconds * 60) : -1;
    if (!options.screenshot.empty())
        engine.log().warning("--screenshot needs a window; none taken");
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        engine::InputFrame input;
        if (script) {
            auto actions = script->beforeFrame(engine, kFrameSeconds, input);
            if (!actions.screenshots.empty())
                engine.log().warning("screenshot needs a window; none taken");
            if (actions.quit) break;
        }
        ads.advance(static_cast<float>(kFrameSeconds));
        engine.frame(kFrameSeconds, std::move(input));
        if (engine.quitRequested()) break;
        if (frames < 0 && script && script->finished()) break;
    }
    return 0;
}

// The real window: measured frame time for a player, fixed steps for timed or scripted runs.
int runWindow(engine::Engine& engine, platform::LocalAdService& ads, sdl::SdlHost& host,
              const Options& options, ScriptPlayer* script) {
    sdl::WindowLoopOptions loop;
    if (options.seconds) loop.seconds = *options.seconds;
    loop.screenshotAtEnd = options.screenshot;
    sdl::FrameHook hook = [&](engine::Engine& e, double seconds, engine::InputFrame& input) {
        sdl::FrameActions actions;
        if (script) {
            auto asked = script->beforeFrame(e, seconds, input);
            actions = {std::move(asked.screenshots), asked.quit};
        }
        // Advert videos count down in real time, whatever the game's time scale.
        ads.advance(static_cast<float>(seconds));
        return actions;
    };
    return sdl::runFrameLoop(engine, host, loop, hook, engine.log());
}

}  // namespace

int run(const Options& options, ScriptPlayer* script) {
    ConsoleLog log(options.logFile);
    if (log.fileFailed())
        std::cerr << "warning: cannot write the log file " << options.logFile << '\n';

    engine::AssetFolder assets(platform::executableDir() / "assets");
    if (auto missing = missingAssets(assets.root())) {
        log.error(*missing);
        return 2;
    }
    // A configuration file given on the command line may name the data folder; the one kept
    // in the data folder can only tune the rest.
    Config config;
    if (!options.configFile.empty()) applyConfigFile(config, options.configFile, true, log);
    std::filesystem::path dataDir =
        !options.dataDir.empty()  ? std::filesystem::path(options.dataDir)
        : !config.dataDir.empty() ? std::filesystem::path(config.dataDir)
                                  : platform::userDataDir();
    auto taken = DataFolder::take(dataDir);
    if (auto* refused = std::get_if<std::string>(&taken)) {
        log.error(*refused);
        return 2;
    }
    dataDir = std::get<DataFolder>(taken).path();
    if (options.configFile.empty()) applyConfigFile(config, dataDir / "pairs.conf", false, log);
    if (!options.renderer.empty()) config.renderer = options.renderer;

    platform::SqlitePrefStore prefs(dataDir / "prefs.sqlite", log);
    platform::JsonlAnalytics analytics(
        dataDir / "events.jsonl", [&prefs] { return prefs.getInt(pairs::keys::numsesiones); }, log);
    uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::SeededRandom random(seed);
    engine::SeededRandom adRandom(seed ^ 0x9e3779b9u);

    std::unique_ptr<sdl::SdlHost> host;
    if (!options.headless) {
        sdl::SdlOptions window;
        window.width = config.windowWidth;
        window.height = config.windowHeight;
        window.renderer = config.renderer;
        window.assets = assets.root();
        host = std::make_unique<sdl::SdlHost>();
        if (!host->open(window, log)) {
            log.error("Cannot open the game window; --headless runs without one");
            return 1;
        }
    }
    engine::EngineServices services{.log = &log, .random = &random, .resources = &assets};
    if (host) {
        services.resources = &host->resources();
        services.audio = &host->audio();
        services.urls = &host->urls();
    }
    engine::Engine engine(services);
    engine.setSystemLanguage(options.systemLanguage.empty() ? platform::preferredLanguage()
                                                            : options.systemLanguage);
    platform::LocalAdOptions adOptions;
    if (auto fill = platform::parseAdFill(config.adFill)) adOptions.fill = *fill;
    adOptions.videoSeconds = config.videoSeconds;
    platform::LocalAdService ads(
        engine.frameQueue(), log, [&adRandom] { return adRandom.value(); }, adOptions);
    pairs::Deployment deployment{config.rewardedGameId, config.bannerAdUnitId,
                                 config.interstitialAdUnitId, config.webSiteAddress};
    pairs::Launch launch{options.scene};
    engine.provide<platform::PrefStore>(&prefs);
    engine.provide<platform::Analytics>(&analytics);
    engine.provide<platform::MobileAds>(&ads);
    engine.provide<platform::RewardedVideo>(&ads);
    engine.provide<platform::LocalAdService>(&ads);
    engine.provide<pairs::Deployment>(&deployment);
    engine.provide<pairs::Launch>(&launch);
    platform::installAdOverlay(engine, ads);
    pairs::registerScenes(engine);
    if (!options.scene.empty() && !engine.hasScene(options.scene)) {
        log.error("There is no scene called " + options.scene);
        return 2;
    }
    engine.setScreenSize(config.windowWidth, config.windowHeight);
    engine.loadSceneNow(pairs::kStartupScene);

    int code = host ? runWindow(engine, ads, *host, options, script)
                    : runHeadless(engine, ads, options, script);
    engine.clear();  // objects holding adverts go before the ad service does
    return code;
}

}  // namespace app
