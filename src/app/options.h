#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace app {

// The command line of `pairs`.
struct Options {
    std::string scene;           // --scene NAME: opened after start-up instead of consent/menu
    std::string dataDir;         // --data-dir DIR
    std::string systemLanguage;  // --system-language CODE: stands in for the device's
    std::optional<uint32_t> seed;
    bool headless = false;
    std::optional<double> seconds;  // quit after S seconds of frames at 60 per second
    std::optional<long> monkey;     // --monkey EVENTS: random player actions, headless
    std::string script;
    std::string logFile;
    std::string screenshot;  // after the last frame of --seconds
    std::string configFile;
    std::string renderer;  // overrides the configuration's
    // A script's screenshots may go anywhere, not only under its own folder or the working one.
    bool allowAnyPath = false;
    bool rects = false;  // --rects: prints element rectangles whenever they change
    bool help = false;
};

// The longest run `--seconds` and a script's `wait` ask for: a day, whose frames a counter holds.
inline constexpr double kLongestSeconds = 86'400;

// Parses argv; an error is a message for the player.
std::variant<Options, std::string> parseOptions(int argc, const char* const* argv);

// One line of --help and one entry of the manual page: both are made from the same table.
struct OptionHelp {
    const char* flag;   // "--scene"
    const char* value;  // "NAME", or "" for a switch
    const char* text;   // one sentence, unwrapped
};
std::span<const OptionHelp> optionHelp();

// What --help prints: the table, wrapped for a terminal.
const std::string& usage();

}  // namespace app
