#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "game/module.h"
#include "platform/engine/log.h"

namespace app {

// Passes every line on and remembers the first error: in a game played at random, an error
// line is a fault found. It also counts the lines that mark the ends a player reached.
class ErrorWatch : public engine::Log {
public:
    explicit ErrorWatch(engine::Log& next) : next_(next) {}
    void write(engine::LogLevel level, std::string_view text) override;
    // The first error line so far; "" when there was none.
    const std::string& firstError() const { return firstError_; }
    // Counts the lines each milestone names from now on.
    void count(const std::vector<pairs::Milestone>& milestones);
    // How often each milestone was reached, in the order they were given.
    const std::vector<std::pair<pairs::Milestone, long>>& reached() const { return reached_; }

private:
    engine::Log& next_;
    std::string firstError_;
    std::vector<std::pair<pairs::Milestone, long>> reached_;
};

struct MonkeyOptions {
    long events = 0;
    uint32_t seed = 0;
    // Where every event is written as a script line, as it is played.
    std::filesystem::path record;
    // The command that plays `record` again, for the failure message.
    std::string replay;
};

// A new empty folder for a random-input run's data, so the player's own is never touched;
// empty, with `why`, when none can be made.
std::filesystem::path freshMonkeyFolder(std::string& why);

// The run's monkey settings: its record in the data folder, and the command that replays it.
MonkeyOptions monkeyOptions(const Options& options, const GameSetup& setup);

// Plays `events` random player actions on the started game: taps on the elements shown and
// anywhere, drags, fingers in every phase, back keys (never on the main menu, which would
// quit), screen resizes, focus loss, background and foreground, with pauses between. Now and
// then it plays the shown game to its end instead, with the moves its module's solver names
// (watching adverts through rather than skipping them). Each goes through the script player,
// so the record replays the run exactly. A crash, a sanitizer report or an error line is a
// failure: its line and the replay command go to `out`, and the result is 1; otherwise a
// summary with the scenes and the ends reached, and 0.
int runMonkey(Game& game, ErrorWatch& errors, const MonkeyOptions& options, std::ostream& out);

}  // namespace app
