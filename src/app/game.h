#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/script.h"
#include "game/deployment.h"
#include "game/services.h"
#include "platform/ads/local_ad_service.h"
#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/sdl/sdl_host.h"

namespace app {

// Everything one game is assembled from. The same setup gives the same game in a window,
// headless and in a test.
struct GameSetup {
    uint32_t seed = 1;
    // Where prefs.sqlite and events.jsonl are kept; empty: an in-memory store and no file.
    std::filesystem::path dataDir;
    std::filesystem::path assets;
    // Stands in for the device's language.
    std::string systemLanguage = "en";
    // The window's size, or the screen a headless game lays its scenes out for.
    int width = 540;
    int height = 960;
    // Opens a window (with this renderer: "software" or "accelerated"); off: headless.
    bool window = false;
    std::string renderer = "software";
    platform::LocalAdOptions ads;
    pairs::Deployment deployment;
    // A scene to open after start-up instead of the consent screen or the menu.
    std::string openScene;
    // Each game opens its how-to-play by itself the first time it is opened.
    bool helpFirstTime = true;
};

// What the caller lets the game reach instead of its own: a test's recorders. Empty: the
// window's sound and browser, or none headless.
struct GameOutlets {
    engine::AudioOut* audio = nullptr;
    engine::UrlOpener* urls = nullptr;
    // Also receives every analytics event.
    platform::Analytics* eventTap = nullptr;
};

// One assembled game: the engine, every service, every registered module's scenes.
class Game {
public:
    // Builds the game; none, with an error line in `log`, when a part cannot be had (no
    // window, no data folder).
    static std::unique_ptr<Game> assemble(const GameSetup& setup, engine::Log& log,
                                          GameOutlets outlets = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Engine& engine() { return *engine_; }
    platform::PrefStore& prefs() { return *prefs_; }
    platform::LocalAdService& ads() { return *ads_; }
    const GameSetup& setup() const { return setup_; }
    // The window; none headless.
    sdl::SdlHost* window() { return window_.get(); }

    // Opens the start-up scene, as the application does.
    void start();

    // Plays `script` from the next frame on; none: only the given input.
    void play(ScriptPlayer* script) { script_ = script; }
    ScriptPlayer* script() const { return script_; }

    // The one way a frame runs, in a window, headless or in a test: the script's input for
    // this frame, the adverts' clocks, then the engine's frame (drawn when there is a window).
    ScriptPlayer::FrameActions step(double seconds, engine::InputFrame input);
    // Real seconds from the last frame until one could change anything without input: the
    // engine's wake-up or the adverts' next timer (0 while something moves).
    double idleSeconds() const;

private:
    Game(GameSetup setup, engine::Log& log);
    bool build(GameOutlets outlets);

    GameSetup setup_;
    engine::Log& log_;
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<sdl::SdlHost> window_;
    std::unique_ptr<platform::PrefStore> prefs_;
    std::unique_ptr<platform::LocalAdService> ads_;
    std::unique_ptr<engine::Engine> engine_;
    pairs::Services services_;
    ScriptPlayer* script_ = nullptr;
    long titledAtLoad_ = -1;  // the scene load the window's title was chosen at
};

}  // namespace app
