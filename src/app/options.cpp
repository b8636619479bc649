/*
 * Turns the command line into an Options value or one message for the player, and holds the table
 * behind the help text. parseOptions walks the arguments once, from left to right, and stops at
 * the first one it cannot accept. Rules that tie two options together are tested after the walk,
 * so the order on the command line does not matter to them. The parser does not read the table: a
 * new option needs a row in kOptions, a branch in parseOptions and a field in Options.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/engine/decimal_text.h"

namespace app {

namespace {

// An empty value marks a switch, which wrapUsage prints without an argument. Where a text is split
// over several literals, one of the two pieces must carry the space between the words.
constexpr OptionHelp kOptions[] = {
    {"--scene", "NAME",
     "open NAME after start-up (e.g. \"Memory game\", \"Puzzles\", \"Records\"); an unknown "
     "name lists the scenes"},
    {"--data-dir", "DIR", "where settings, records and events are kept"},
    {"--system-language", "CODE", "pretend the device speaks CODE (en, es, fr, de, it, pt, ...)"},
    {"--seed", "N", "fixed random numbers, for replays"},
    {"--headless", "", "run without a window"},
    {"--seconds", "S", "quit after S seconds of frames at 60 per second"},
    {"--script", "FILE",
     "play a script: wait S, tap NAME, drag FROM TO, back, key KEY (up, down, left, right, "
     "tab, enter, space, backspace, delete, 0-9, n, y, z; ctrl+ or shift+ before one), "
     "screenshot FILE, quit"},
    {"--screenshot", "FILE",
     "save the last frame as a PNG when the run ends (after --seconds, the script, or when the "
     "window closes)"},
    {"--allow-any-path", "",
     "let a script's screenshots go outside its folder and the working folder (they still "
     "never replace a file)"},
    {"--monkey", "EVENTS",
     "with --headless: play EVENTS random taps, drags, touches, back keys, resizes and focus "
     "changes; prints the seed and, on a failure, the script that replays it"},
    {"--log", "FILE", "write the debug log to FILE, emptied first (one run)"},
    {"--config", "FILE", "deployment settings (key = value lines)"},
    {"--renderer", "NAME", "software (default) or accelerated"},
    {"--rects", "",
     "print the named elements' rectangles (JSON, window units) whenever they change, for a "
     "driving program"},
    {"--help", "", "show this"},
    {"--generate", "NAME ARGS...", "print puzzles of a game module, without a window"},
};

// Sets the table in two columns: flags from column 2, texts from column 26, in lines of up to 80
// characters. The first line of an option starts with its flag, the following ones with blanks up
// to the text column.
std::string wrapUsage() {
    constexpr size_t kColumn = 26, kWidth = 80;
    std::string out = "Usage: pairs [options]\n";
    for (const OptionHelp& option : kOptions) {
        std::string line = std::string("  ") + option.flag;
        if (*option.value) line += std::string(" ") + option.value;
        // "  --data-dir DIR" has 16 characters and grows to 26; one of 30 would grow to 31, so at
        // least one space parts the flag from its text.
        line.resize(std::max(line.size() + 1, kColumn), ' ');
        std::string_view words = option.text;
        while (!words.empty()) {
            // A word longer than the room left goes on a line of its own.
            size_t room = line.size() < kWidth ? kWidth - line.size() : 0;
            // rfind also accepts a space just past the edge: with room for 54 characters, a space
            // at index 54 gives a cut of 54, which fills the line to exactly 80.
            size_t cut = words.size() <= room ? words.size() : words.rfind(' ', room);
            if (cut == std::string_view::npos || cut == 0)
                cut = std::min(words.find(' '), words.size());
            line += words.substr(0, cut);
            words.remove_prefix(cut);
            // The space at the break is dropped so that the next line starts in its column. It
            // also keeps the loop moving when the cut is 0, which happens when the only space
            // found is the first character.
            if (!words.empty() && words.front() == ' ') words.remove_prefix(1);
            out += line + "\n";
            line.assign(kColumn, ' ');
        }
    }
    return out;
}

}  // namespace

std::span<const OptionHelp> optionHelp() {
    return kOptions;
}

// Wrapped on the first call and then kept, so the reference stays valid for the rest of the run.
const std::string& usage() {
    static const std::string text = wrapUsage();
    return text;
}

// A value may follow its flag after '=' or as the next argument. When an option is repeated, the
// last one counts.
std::variant<Options, std::string> parseOptions(int argc, const char* const* argv) {
    Options o;
    // The program's name in argv[0] is skipped, so argc must be at least 1.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view flag = args[i];
        std::string_view value;
        bool inlineValue = false;
        // The first '=' splits, so a value may hold others: --data-dir=a=b gives the value a=b.
        // The value must be taken before flag is cut short.
        if (auto eq = flag.find('='); flag.starts_with("--") && eq != std::string_view::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        // Moves i past the argument it uses, so it may be called once per option at most. Whatever
        // comes next is the value, even if it starts with dashes.
        auto needValue = [&]() -> std::optional<std::string> {
            if (inlineValue) return std::string(value);
            if (i + 1 >= args.size()) return std::nullopt;
            return std::string(args[++i]);
        };
        // Returns the error and not the value: nullopt means that `into` was set. On an error
        // `into` keeps what it had.
        auto text = [&](std::string& into) -> std::optional<std::string> {
            auto v = needValue();
            if (!v) return std::string(flag) + " needs a value";
            // An empty value would silently mean the default (the player's own data folder).
            if (v->empty()) return std::string(flag) + " needs a value, not an empty one";
            into = *v;
            return std::nullopt;
        };
        std::optional<std::string> error;
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--allow-any-path") {
            o.allowAnyPath = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--scene") {
            error = text(o.scene);
        } else if (flag == "--data-dir") {
            error = text(o.dataDir);
        } else if (flag == "--system-language") {
            error = text(o.systemLanguage);
        } else if (flag == "--script") {
            error = text(o.script);
        } else if (flag == "--log") {
            error = text(o.logFile);
        } else if (flag == "--screenshot") {
            error = text(o.screenshot);
        } else if (flag == "--config") {
            error = text(o.configFile);
        } else if (flag == "--rects") {
            o.rects = true;
        } else if (flag == "--renderer") {
            error = text(o.renderer);
        } else if (flag == "--seed") {
            std::string v;
            error = text(v);
            uint32_t seed = 0;
            // from_chars stops at the first character that is no digit, so "12x" fails the test on
            // end, and 4294967296 fails as out of range. When text() has already failed, its
            // message is kept, not replaced by one about an empty number.
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (!error && (ec != std::errc{} || end != v.data() + v.size() || v.empty()))
                error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
            if (!error) o.seed = seed;
        } else if (flag == "--monkey") {
            std::string v;
            error = text(v);
            long events = 0;
            // The type is signed, so "-5" does parse; the test for less than 1 refuses it, and 0
            // as well.
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), events);
            if (!error && (ec != std::errc{} || end != v.data() + v.size() || events < 1))
                error = "--monkey needs a number of events, not '" + v + "'";
            if (!error) o.monkey = events;
        } else if (flag == "--seconds") {
            std::string v;
            error = text(v);
            // NaN has to be refused by isfinite, because it compares false with both limits. 0 is
            // accepted.
            const std::optional<double> s = engine::decimalText<double>(v);
            if (!error && (!s || !std::isfinite(*s) || *s < 0 || *s > kLongestSeconds))
                error = "--seconds needs a number of seconds from 0 to 86400, not '" + v + "'";
            if (!error) o.seconds = s;
        } else {
            // args[i] still has the "=value" that flag has lost, so the message shows the argument
            // as it was typed.
            error = "unknown option '" + std::string(args[i]) + "'";
        }
        if (error) return *error;
    }
    if (o.monkey && !o.headless) return "--monkey plays without a window: add --headless";
    // The optional is tested, not the number in it: --seconds 0 also counts as given.
    if (o.monkey && (o.seconds || !o.script.empty()))
        return "--monkey decides its own input: leave out --seconds and --script";
    if (!o.renderer.empty() && o.renderer != "software" && o.renderer != "accelerated")
        return "--renderer is software or accelerated, not '" + o.renderer + "'";
    return o;
}

}  // namespace app
