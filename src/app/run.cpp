/*
 * Sets up a run from the options and takes it to its exit code: 2 when the assets, the data folder
 * or the scene is refused, 1 when the game cannot be assembled, otherwise the result of the monkey
 * or of the frame loop. The steps build on each other: a configuration file from the command line
 * may choose the data folder, and the folder must be taken before the configuration inside it is
 * read. What must outlive the set-up sits in a Session shared with the frame loop.
 */
#include "app/run.h"

#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/assets_check.h"
#include "app/config.h"
#include "app/console_log.h"
#include "app/data_folder.h"
#include "app/frame_loop.h"
#include "app/game.h"
#include "app/modules.h"
#include "app/monkey.h"
#include "app/page_sounds.h"
#include "platform/ads/ad_fill.h"
#include "platform/sdl/sdl_system.h"

namespace app {
namespace {

// The game's assets: beside the executable in a build, in share/pairs once installed, or in
// share/games/pairs as Debian lays out games.
std::filesystem::path findAssets() {
    const std::filesystem::path here = platform::executableDir();
    for (const auto& candidate : {here / "assets", here / ".." / "share" / "pairs" / "assets",
                                  here / ".." / "share" / "games" / "pairs" / "assets"}) {
        // With an error code, a candidate that cannot be examined counts as absent and does not
        // throw.
        std::error_code ignored;
        if (std::filesystem::is_directory(candidate, ignored)) return candidate;
    }
    // The first place is returned even though it is no folder, so that missingAssets has a path to
    // check.
    return here / "assets";
}

// What a run holds while its frames go. In the browser the page keeps it once run() returns.
struct Session {
    // watch keeps a reference to log, so log must be declared before it and a Session must stay
    // where it was built. Members go in reverse order: the game is destroyed first, while the
    // folder, the script and the logs still exist.
    explicit Session(std::optional<ScriptPlayer> steps) : watch(log), script(std::move(steps)) {}
    ConsoleLog log;
    ErrorWatch watch;
    std::optional<ScriptPlayer> script;
    std::optional<DataFolder> folder;
    std::unique_ptr<Game> game;
};

// "" when `name` is a scene; otherwise the line that says so and lists the scenes.
std::string unknownScene(const std::string& name) {
    // The list grows during the search and is dropped at the first match, which must be exact,
    // capitals included.
    std::string names;
    for (const pairs::Module& module : gameModules())
        for (const pairs::SceneEntry& scene : module.scenes) {
            if (scene.name == name) return "";
            names += (names.empty() ? "\"" : ", \"") + scene.name + "\"";
        }
    return "There is no scene called " + name + "; the scenes are " + names;
}

}  // namespace

int run(const Options& options, std::optional<ScriptPlayer> script) {
    auto session = std::make_shared<Session>(std::move(script));
    ConsoleLog& log = session->log;
    const std::filesystem::path assets = findAssets();
    if (auto missing = missingAssets(assets)) {
        // Opened early on this path so that the error can reach the file; otherwise this waits
        // until the data folder is taken.
        log.openFile(options.logFile);
        log.error(*missing);
        return 2;
    }
#ifdef __EMSCRIPTEN__
    makePageSounds(assets, log);
#endif
    // A configuration file given on the command line may name the data folder; the one kept
    // in the data folder can only tune the rest.
    Config config;
    if (!options.configFile.empty()) applyConfigFile(config, options.configFile, true, log);
    std::filesystem::path dataDir =
        !options.dataDir.empty()  ? std::filesystem::path(options.dataDir)
        : !config.dataDir.empty() ? std::filesystem::path(config.dataDir)
                                  : platform::userDataDir();
    // Replaces the player's own folder chosen above, but not one named by an option or by the
    // configuration.
    if (options.monkey && options.dataDir.empty() && config.dataDir.empty()) {
        std::string why;
        dataDir = freshMonkeyFolder(why);
        if (dataDir.empty()) {
            log.error("monkey: " + why + "; give it a folder with --data-dir");
            return 2;
        }
    }
    auto taken = DataFolder::take(dataDir);
    if (auto* refused = std::get_if<std::string>(&taken)) {
        log.error(*refused);
        return 2;
    }
    // The session holds the folder for as long as the game runs, and the path is read back from
    // the folder as it was taken.
    dataDir = session->folder.emplace(std::move(std::get<DataFolder>(taken))).path();
    if (!log.openFile(options.logFile))
        std::cerr << "warning: cannot write the log file "
                  << engine::printable(options.logFile, 200) << '\n';
    if (options.configFile.empty()) applyConfigFile(config, dataDir / "pairs.conf", false, log);
    if (!options.renderer.empty()) config.renderer = options.renderer;

    GameSetup setup;
    // Without --seed a number is drawn here, and setup hands the same one to the game and to
    // monkeyOptions.
    setup.seed = options.seed ? *options.seed : std::random_device{}();
    setup.dataDir = dataDir;
    setup.assets = assets;
    setup.systemLanguage =
        options.systemLanguage.empty() ? platform::preferredLanguage() : options.systemLanguage;
    setup.width = config.windowWidth;
    setup.height = config.windowHeight;
    setup.window = !options.headless;
    setup.renderer = config.renderer;
    // A name that does not parse leaves the default fill in place.
    if (auto fill = platform::parseAdFill(config.adFill)) setup.ads.fill = *fill;
    setup.ads.videoSeconds = config.videoSeconds;
    setup.deployment = {config.rewardedGameId, config.bannerAdUnitId, config.interstitialAdUnitId,
                        config.webSiteAddress};
    setup.openScene = options.scene;

    if (std::string unknown = options.scene.empty() ? "" : unknownScene(options.scene);
        !unknown.empty()) {
        log.error(unknown);
        return 2;
    }
    ErrorWatch& watch = session->watch;
    // The game logs through watch, so its errors are noticed there; lines written to log directly,
    // like those above, bypass it.
    session->game = Game::assemble(setup, watch);
    Game* game = session->game.get();
    if (!game) return 1;
    if (options.monkey) return runMonkey(*game, watch, monkeyOptions(options, setup), std::cout);
    // The script is handed over before the start. The pointer leads into the session and is null
    // when there is no script.
    game->play(session->script ? &*session->script : nullptr);
    game->start();
    LoopOptions loop;
    loop.seconds = options.seconds;
    loop.screenshotAtEnd = options.screenshot;
    loop.rects = options.rects;
    return runFrames(*game, loop, session);
}

}  // namespace app
