#include <iostream>
#include <string_view>

#include "app/generate.h"
#include "app/options.h"
#include "app/run.h"
#include "app/script.h"
#include "app/script_files.h"
#include "platform/engine/file_text.h"
#include "platform/engine/log.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/web_page.h"

namespace {

// Messages quote what the player typed or a file held: shown safe and short.
int refuse(const std::string& message, bool withUsage = false) {
    std::cerr << "pairs: " << engine::printable(message) << "\n";
    if (withUsage) std::cerr << app::usage();
    sdl::tellPage("pairs-exit 2");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A generator prints and leaves: no window, no store, no other option applies.
    if (argc >= 2 && std::string_view(argv[1]) == "--generate")
        return app::generate({argv + 2, argv + argc}, std::cout, std::cerr);
    auto parsed = app::parseOptions(argc, argv);
    if (auto* error = std::get_if<std::string>(&parsed)) return refuse(*error, true);
    const app::Options& options = std::get<app::Options>(parsed);
    if (options.help) {
        std::cout << app::usage();
        return 0;
    }
    if (options.headless && !options.seconds && options.script.empty() && !options.monkey)
        return refuse("--headless needs --seconds or --script, or it would never end");
    if (!options.headless && !platform::hasDisplay())
        return refuse("no display: run it in a desktop session, or use --headless");

    // A bad script is reported before anything plays.
    std::optional<app::ScriptPlayer> script;
    if (!options.script.empty()) {
        std::string why;
        auto text = engine::readFileText(options.script, app::kScriptLimit, why);
        if (!text) return refuse("cannot read the script " + options.script + ": " + why);
        auto steps = app::parseScript(*text);
        if (auto* error = std::get_if<app::ScriptError>(&steps))
            return refuse(options.script + ":" + std::to_string(error->line) + ": " +
                          error->message);
        auto& played = std::get<std::vector<app::ScriptStep>>(steps);
        if (auto outside = app::screenshotOutsideReach(played, options.script);
            outside && !options.allowAnyPath)
            return refuse(options.script + ": " + *outside);
        script.emplace(std::move(played));
    }
    const int code = app::run(options, std::move(script));
    // A page has no exit status to read: it is told.
    if (code != 0) sdl::tellPage("pairs-exit " + std::to_string(code));
    return code;
}
