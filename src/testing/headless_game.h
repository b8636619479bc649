#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "game/deployment.h"
#include "platform/ads/local_ad_service.h"
#include "platform/analytics/memory_analytics.h"
#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"
#include "testing/capture_log.h"
#include "testing/recorders.h"

namespace headless {

struct HeadlessOptions {
    // The built assets; empty: the folder the build made for the tests.
    std::filesystem::path assets;
    uint32_t seed = 1;
    // Stands in for the device's language.
    std::string systemLanguage = "en";
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Where prefs.sqlite and events.jsonl go; empty: an in-memory store and no file.
    std::filesystem::path dataDir;
    // Adverts and videos: "never" by default, so results come at once.
    std::string adFill = "never";
    pairs::Deployment deployment{"1234567", "pub-0000000000000000/0000000000",
                                 "pub-0000000000000000/0000000001", "https://pairs.example.org"};
    // A scene to open after start-up instead of the consent screen or the menu.
    std::string openScene;
    // Off: no game opens its how-to-play by itself (on in the game, for the help's own tests).
    bool helpFirstTime = false;
    double frameSeconds = 1.0 / 60;
};

// Runs the game's scenes without a window, for tests: the game assembled as the application
// assembles it, stepped through the same Game::step. Taps and drags at elements, presses back,
// and reads texts, pictures, positions, log lines, events and prefs.
class HeadlessGame {
public:
    explicit HeadlessGame(HeadlessOptions options = {});
    ~HeadlessGame();

    engine::Engine& engine() { return game_->engine(); }
    platform::PrefStore& prefs() { return game_->prefs(); }
    platform::LocalAdService& ads() { return game_->ads(); }
    app::Game& game() { return *game_; }
    CaptureLog& log() { return log_; }
    const std::vector<platform::RecordedEvent>& events() const { return events_.events(); }
    std::vector<std::string> eventNames() const;
    const std::vector<std::string>& soundsPlayed() const { return audio_.played; }
    const std::vector<std::string>& urlsOpened() const { return urls_.opened; }
    // Whether a page handed to the system opens (false: no browser).
    void setBrowser(bool present) { urls_.browser = present; }

    // Opens the start-up scene, as the application does.
    void start();
    // Opens one scene directly, without start-up.
    void open(const std::string& scene);

    void step(int frames = 1);
    void stepSeconds(double seconds);
    // Runs frames until `done` holds or `seconds` pass; true when it held.
    bool stepUntil(const std::function<bool()>& done, double seconds = 30);

    // The active element by name, or by path from a root ("Canvas/Board/3"); none if absent.
    engine::Object* find(std::string_view nameOrPath) const;
    // Presses and releases at the element's centre over two frames; false if it is not there.
    bool tap(std::string_view nameOrPath);
    void tapAt(engine::Vec2 canvasPoint);
    // Presses on one element, moves to the other in steps, releases there.
    bool drag(std::string_view from, std::string_view to, int steps = 10);
    void pressBack();
    // Moves the pointer with no button held, for one frame.
    void hoverAt(engine::Vec2 canvasPoint);
    // One frame in which `key` goes down (with Shift or Ctrl held when `shift` or `ctrl` is
    // set), the pointer staying where it is.
    void pressKey(engine::Key key, bool shift = false, bool ctrl = false);

    // The text of the element's label (its own, else the first below it); "" when none.
    std::string text(std::string_view nameOrPath) const;
    // The texture name of the element's picture; "" when none.
    std::string picture(std::string_view nameOrPath) const;
    // The element's centre in canvas units.
    std::optional<engine::Vec2> centre(std::string_view nameOrPath) const;
    bool visible(std::string_view nameOrPath) const { return find(nameOrPath) != nullptr; }
    const std::string& scene() const { return game_->engine().activeSceneName(); }

    // One frame with this input.
    void frame(engine::InputFrame input);

private:
    HeadlessOptions options_;
    CaptureLog log_;
    RecordingAudio audio_;
    RecordingUrls urls_;
    platform::MemoryAnalytics events_;
    std::unique_ptr<app::Game> game_;
    engine::Vec2 pointer_;
};

}  // namespace headless
