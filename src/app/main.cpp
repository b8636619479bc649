#include <fstream>
#include <iostream>
#include <iterator>
#include <string_view>

#include "app/generate.h"
#include "app/options.h"
#include "app/run.h"
#include "app/script.h"

int main(int argc, char** argv) {
    // A generator prints and leaves: no window, no store, no other option applies.
    if (argc >= 2 && std::string_view(argv[1]) == "--generate")
        return app::generate({argv + 2, argv + argc}, std::cout, std::cerr);
    auto parsed = app::parseOptions(argc, argv);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "pairs: " << *error << "\n" << app::usage();
        return 2;
    }
    const app::Options& options = std::get<app::Options>(parsed);
    if (options.help) {
        std::cout << app::usage();
        return 0;
    }
    if (options.headless && !options.seconds && options.script.empty()) {
        std::cerr << "pairs: --headless needs --seconds or --script, or it would never end\n";
        return 2;
    }

    // A bad script is reported before anything plays.
    std::optional<app::ScriptPlayer> script;
    if (!options.script.empty()) {
        std::ifstream in(options.script, std::ios::binary);
        if (!in) {
            std::cerr << "pairs: cannot read the script " << options.script << "\n";
            return 2;
        }
        auto steps = app::parseScript(std::string(std::istreambuf_iterator<char>(in), {}));
        if (auto* error = std::get_if<app::ScriptError>(&steps)) {
            std::cerr << options.script << ":" << error->line << ": " << error->message << "\n";
            return 2;
        }
        script.emplace(std::get<std::vector<app::ScriptStep>>(std::move(steps)));
    }
    return app::run(options, script ? &*script : nullptr);
}
