#include "app/monkey.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>

#include "app/modules.h"
#include "game/scene_names.h"

// Called by the sanitizers before they end the process, when the build has them.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace app {
namespace {

using Kind = ScriptStep::Kind;
using engine::Vec2;

// What a crash prints, made before the run: a signal handler may only write.
std::string crashNote;

void sayCrash() {
    if (!crashNote.empty()) {
        const ssize_t ignored = ::write(STDERR_FILENO, crashNote.data(), crashNote.size());
        (void)ignored;
    }
}

void onFatalSignal(int signal) {
    sayCrash();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void watchForCrashes(const std::string& note) {
    crashNote = note;
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) ::signal(signal, onFatalSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(sayCrash);
}

// How many moves in a row a solving spell may take: enough for five extra levels.
constexpr int kSolvingSpell = 400;
// How many times in a row a spell waits for a move before it ends.
constexpr int kPatience = 8;
// A slow spell's first moves are ten seconds apart: two minutes, longer than the clock of
// the first extra levels.
constexpr int kDawdlingMoves = 12;

class Monkey {
public:
    // `solvers`: each module's, under the names of its scenes.
    Monkey(Game& game, uint32_t seed, std::map<std::string, pairs::Solver, std::less<>> solvers)
        : game_(game), rng_(seed ^ 0x6d6f6e6bu), solvers_(std::move(solvers)) {}

    // The steps of one player action: random, or a move of the game's solver while a solving
    // spell lasts.
    std::vector<ScriptStep> next() {
        std::vector<ScriptStep> steps;
        if (!spellGoesOn(steps) && !spellStarts(steps)) randomAction(steps);
        return steps;
    }

private:
    bool spellGoesOn(std::vector<ScriptStep>& steps) {
        if (spell_ <= 0) return false;
        --spell_;
        if (solving(steps)) {
            stalled_ = 0;
            if (dawdle_ > 0) {
                --dawdle_;
                steps.push_back(frames(600));
            }
            return true;
        }
        // A scene loading or a deal under way has no move yet: a player waits a moment.
        if (++stalled_ <= kPatience) {
            steps.push_back(frames(15));
            return true;
        }
        spell_ = 0;
        stalled_ = 0;
        return false;
    }

    bool spellStarts(std::vector<ScriptStep>& steps) {
        if (pick(0, 99) >= 8 || !solving(steps)) return false;
        spell_ = kSolvingSpell;
        // Now and then a slow player, who runs out of time and is offered the video.
        dawdle_ = pick(0, 2) == 0 ? kDawdlingMoves : 0;
        return true;
    }

    void randomAction(std::vector<ScriptStep>& steps) {
        const int roll = pick(0, 99);
        if (roll < 36) {
            tap(steps, onElement());
        } else if (roll < 46) {
            tap(steps, anywhere());
        } else if (roll < 58) {
            matching(steps);
        } else if (roll < 64) {
            drag(steps);
        } else if (roll < 72) {
            fingers(steps);
        } else if (roll < 77) {
            if (game_.engine().activeSceneName() != pairs::scenes::inicio)
                steps.push_back({.kind = Kind::back});
        } else if (roll < 80) {
            resize(steps);
        } else if (roll < 82) {
            steps.push_back({.kind = Kind::focus});
        } else if (roll < 84) {
            steps.push_back({.kind = Kind::background});
            steps.push_back(frames(pick(1, 30)));
            steps.push_back({.kind = Kind::foreground});
        } else {
            // Time for timers, deals, turns and adverts to run on.
            steps.push_back(frames(pick(1, roll < 95 ? 20 : 240)));
        }
        steps.push_back(frames(pick(1, 4)));
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    float between(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(rng_);
    }
    // Canvas points in half units, so the record reads back exactly.
    Vec2 rounded(Vec2 p) { return {std::round(p.x * 2) / 2, std::round(p.y * 2) / 2}; }

    static ScriptStep frames(int n) { return {.kind = Kind::frames, .count = n}; }
    static ScriptStep at(Kind kind, Vec2 p) { return {.kind = kind, .at = p}; }

    Vec2 anywhere() {
        const Vec2 canvas = game_.engine().canvasSize();
        return rounded({between(-40, canvas.x + 40), between(-40, canvas.y + 40)});
    }

    // A point on an element that takes taps (a button or a picture that catches the pointer).
    Vec2 onElement() {
        std::vector<Vec2> targets;
        game_.engine().forEachActive([&](engine::Object& o) {
            auto* button = o.getComponent<engine::Button>();
            auto* image = o.getComponent<engine::Image>();
            if ((button && button->interactable) || (image && image->raycastTarget))
                targets.push_back(o.rect().canvasCentre());
            // Buttons count twice: they are what a player aims at.
            if (button && button->interactable) targets.push_back(o.rect().canvasCentre());
        });
        if (targets.empty()) return anywhere();
        const Vec2 centre = targets[static_cast<size_t>(pick(0, int(targets.size()) - 1))];
        return rounded({centre.x + between(-25, 25), centre.y + between(-25, 25)});
    }

    void tap(std::vector<ScriptStep>& steps, Vec2 p, bool mayHold = true) {
        steps.push_back(at(Kind::press, p));
        if (mayHold && pick(0, 3) == 0) steps.push_back(frames(pick(1, 40)));  // a long press
        steps.push_back(at(Kind::release, p));
    }

    // Taps two elements that hold the same picture (shown, or hidden on a side not turned
    // yet), as a player who remembers where a pair lies would.
    void matching(std::vector<ScriptStep>& steps) {
        std::map<std::string, std::vector<Vec2>> byPicture;
        game_.engine().forEachActive([&](engine::Object& o) {
            std::set<std::string> held;
            for (const auto& part : o.children())
                if (auto* image = part->getComponent<engine::Image>(); image && image->picture)
                    held.insert(image->picture.texture);
            for (const std::string& picture : held)
                byPicture[picture].push_back(o.rect().canvasCentre());
        });
        std::vector<const std::vector<Vec2>*> twins;
        for (const auto& [picture, places] : byPicture)
            if (places.size() == 2) twins.push_back(&places);
        if (twins.empty()) return tap(steps, onElement());
        const auto& pair = *twins[static_cast<size_t>(pick(0, int(twins.size()) - 1))];
        tap(steps, rounded(pair[0]));
        steps.push_back(frames(1));
        tap(steps, rounded(pair[1]));
    }

    void drag(std::vector<ScriptStep>& steps) {
        const Vec2 from = pick(0, 1) ? onElement() : anywhere();
        const Vec2 to = pick(0, 1) ? onElement() : anywhere();
        steps.push_back(at(Kind::press, from));
        const int moves = pick(1, 12);
        for (int i = 1; i <= moves; ++i)
            steps.push_back(at(Kind::move, rounded(engine::lerp(from, to, float(i) / moves))));
        steps.push_back(at(Kind::release, to));
    }

    // One or two fingers: down, moved or held, and lifted (or left down for a later cancel).
    void fingers(std::vector<ScriptStep>& steps) {
        const int count = pick(1, 2);
        std::vector<Vec2> where;
        for (int f = 0; f < count; ++f) {
            where.push_back(pick(0, 2) ? onElement() : anywhere());
            steps.push_back({.kind = Kind::touch,
                             .at = where[f],
                             .count = f,
                             .phase = engine::TouchPhase::began});
        }
        steps.push_back(frames(pick(1, 3)));
        for (int move = pick(0, 4); move > 0; --move) {
            for (int f = 0; f < count; ++f) {
                where[f] = rounded({where[f].x + between(-60, 60), where[f].y + between(-60, 60)});
                steps.push_back({.kind = Kind::touch,
                                 .at = where[f],
                                 .count = f,
                                 .phase = engine::TouchPhase::moved});
            }
            steps.push_back(frames(1));
        }
        if (pick(0, 5) == 0) return;  // still down: the next focus loss or background cancels it
        for (int f = 0; f < count; ++f)
            steps.push_back({.kind = Kind::touch,
                             .at = where[f],
                             .count = f,
                             .phase = engine::TouchPhase::ended});
    }

    void resize(std::vector<ScriptStep>& steps) {
        static constexpr std::pair<int, int> kSizes[] = {
            {540, 960},  {1080, 1920}, {720, 1280},  {1920, 1080}, {960, 540},
            {768, 1024}, {1024, 768},  {2048, 1536}, {320, 480},   {1080, 2400}};
        auto [w, h] = kSizes[pick(0, 9)];
        if (pick(0, 4) == 0) {
            w = pick(1, 3000);
            h = pick(1, 3000);
        }
        steps.push_back({.kind = Kind::resize, .count = w, .height = h});
    }

    // The next move of whichever solver knows the shown scene; an advert is watched to its
    // end or closed. False when no solver has a move.
    bool solving(std::vector<ScriptStep>& steps) {
        engine::Engine& engine = game_.engine();
        if (game_.ads().videoShowing()) {
            steps.push_back(frames(30));
            return true;
        }
        if (game_.ads().interstitialShowing()) {
            if (engine::Object* close = pairs::pressable(engine, "AdClose")) {
                tap(steps, rounded(close->rect().canvasCentre()), false);
                steps.push_back(frames(10));
                return true;
            }
        }
        // Only the module whose scene is shown has a move to make.
        const auto solver = solvers_.find(engine.activeSceneName());
        if (solver == solvers_.end()) return false;
        const std::optional<pairs::SolvingMove> move = solver->second.nextMove(engine);
        if (!move) return false;
        if (!move->waitOnly) {
            const Vec2 from = rounded(move->from), to = rounded(move->to);
            steps.push_back(at(Kind::press, from));
            if (from.x != to.x || from.y != to.y) {
                constexpr int kMoves = 8;
                for (int i = 1; i <= kMoves; ++i)
                    steps.push_back(
                        at(Kind::move, rounded(engine::lerp(from, to, float(i) / kMoves))));
            }
            steps.push_back(at(Kind::release, to));
        }
        steps.push_back(frames(std::max(1, move->frames)));
        return true;
    }

    Game& game_;
    std::mt19937 rng_;
    std::map<std::string, pairs::Solver, std::less<>> solvers_;
    int spell_ = 0;
    int stalled_ = 0;
    int dawdle_ = 0;
};

}  // namespace

std::filesystem::path freshMonkeyFolder(std::string& why) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        why = "no folder for temporary files (" + ec.message() + "; TMPDIR is " +
              (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : "not set") + ")";
        return {};
    }
    std::string name = (temp / "pairs-monkey-XXXXXX").string();
    if (!::mkdtemp(name.data())) {
        why = "cannot make a folder in " + temp.string() + " (" + std::strerror(errno) + ")";
        return {};
    }
    return name;
}

MonkeyOptions monkeyOptions(const Options& options, const GameSetup& setup) {
    MonkeyOptions m;
    m.events = options.monkey.value_or(0);
    m.seed = setup.seed;
    m.record = setup.dataDir / ("monkey-" + std::to_string(setup.seed) + ".txt");
    m.replay = "pairs --headless --seed " + std::to_string(setup.seed) + " --system-language " +
               setup.systemLanguage +
               (options.configFile.empty() ? "" : " --config " + options.configFile) +
               " --data-dir NEW_EMPTY_FOLDER --script " + m.record.string();
    return m;
}

void ErrorWatch::write(engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::error && firstError_.empty()) firstError_ = text;
    for (auto& [milestone, times] : reached_)
        if (milestone.whole ? text == milestone.lineStart : text.starts_with(milestone.lineStart))
            ++times;
    next_.write(level, text);
}

void ErrorWatch::count(const std::vector<pairs::Milestone>& milestones) {
    for (const pairs::Milestone& milestone : milestones) reached_.push_back({milestone, 0});
}

int runMonkey(Game& game, ErrorWatch& errors, const MonkeyOptions& options, std::ostream& out) {
    const std::string replay = "replay: " + options.replay + "\n";
    out << "monkey: seed " << options.seed << ", " << options.events << " events, recorded in "
        << options.record.string() << "\n";
    out.flush();
    watchForCrashes("monkey: the game crashed; the events so far are in " +
                    options.record.string() + "\n" + replay);
    // In the data folder, so never through a link.
    const int fd =
        ::open(options.record.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    std::unique_ptr<FILE, int (*)(FILE*)> record(fd >= 0 ? ::fdopen(fd, "w") : nullptr,
                                                 std::fclose);
    if (!record) {
        if (fd >= 0) ::close(fd);
        out << "monkey: cannot write " << options.record.string() << "\n";
        return 2;
    }
    const auto writeLine = [&](const std::string& line) {
        std::fputs(line.c_str(), record.get());
        std::fputc('\n', record.get());
    };
    writeLine("# pairs --monkey " + std::to_string(options.events) + " --seed " +
              std::to_string(options.seed));

    std::map<std::string, pairs::Solver, std::less<>> solvers;
    for (const pairs::Module& module : gameModules()) {
        if (!module.solver) continue;
        for (const pairs::SceneEntry& scene : module.scenes) solvers[scene.name] = *module.solver;
        errors.count(module.solver->milestones);
    }
    ScriptPlayer player({});
    game.play(&player);
    game.start();
    Monkey monkey(game, options.seed, std::move(solvers));
    std::set<std::string> reached{game.engine().activeSceneName()};
    long played = 0;
    long frames = 0;
    while (true) {
        if (player.finished()) {
            if (played == options.events) break;
            std::vector<ScriptStep> steps = monkey.next();
            for (const ScriptStep& step : steps) writeLine(scriptLine(step));
            std::fflush(record.get());
            player.append(std::move(steps));
            ++played;
        }
        game.step(1.0 / 60, {});
        ++frames;
        reached.insert(game.engine().activeSceneName());
        if (!errors.firstError().empty()) {
            out << "monkey: failed at event " << played << " of " << options.events << " in "
                << game.engine().activeSceneName() << ": " << errors.firstError() << "\n"
                << replay;
            return 1;
        }
        if (game.engine().quitRequested()) {
            out << "monkey: the game quit at event " << played << "\n" << replay;
            return 1;
        }
    }
    std::vector<std::string> missed;
    for (const pairs::Module& module : gameModules())
        for (const pairs::SceneEntry& scene : module.scenes)
            if (!reached.contains(scene.name)) missed.push_back(scene.name);
    out << "monkey: " << played << " events, " << frames << " frames, no failure; reached "
        << reached.size() << " scenes";
    if (!missed.empty()) {
        out << "; not reached:";
        for (const auto& name : missed) out << " \"" << name << "\"";
    }
    out << "\nmonkey: reached";
    const char* comma = " ";
    for (const auto& [milestone, times] : errors.reached()) {
        out << comma << milestone.what << " " << times;
        comma = ", ";
    }
    out << "\n";
    crashNote.clear();
    return 0;
}

}  // namespace app
