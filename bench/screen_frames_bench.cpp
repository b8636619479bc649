// Every screen and every animation of the game (deals, fades, turning tiles, the result card,
// confetti, adverts, the puzzles' openings) drawn whole on every frame by the software
// renderer, at 540 × 960, 1080 × 1920 and 1440 × 2560: the worst and the 99th-percentile
// frame per screen. A frame is the game's step (update and draw) until the renderer has
// finished drawing; sending it to the screen is not counted. A frame that ran out of its
// budget for pictures and labels is held back (the window keeps the one before): the frames
// held per screen, and the longest time a screen took to appear (its held frames in a row and
// the frame that showed it), are printed beside. Without a display it runs itself
// again under xvfb-run, on a screen large enough for the largest window.
//
//   screen_frames_bench              every size
//   screen_frames_bench W H [DIR]    one size; with DIR, each screen's last frame as DIR/N.png
//
// With SCREEN_FRAMES_MARKS=FILE, every timed frame is written to FILE as "screen<TAB>start
// ns<TAB>end ns<TAB>held" on the monotonic clock, for bench/worst_frames.sh to find in a profile.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/script.h"
#include "platform/ads/ad_fill.h"
#include "platform/sdl/sdl_renderer.h"
#include "sliding/sliding_names.h"
#include "testing/capture_log.h"
#include "wordsearch/wordsearch_names.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// steady_clock is CLOCK_MONOTONIC here, the clock `perf record -k CLOCK_MONOTONIC` stamps with.
long long nanos(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// A part of a journey through the game: the script lines played, and the screen its frames
// count for (none: frames only waited through, drawn as the game would and not timed).
struct Leg {
    std::string screen;
    std::function<std::string(const headless::CaptureLog&)> steps;
};

Leg leg(std::string screen, std::string steps) {
    return {std::move(screen), [steps](const headless::CaptureLog&) { return steps; }};
}

// The taps that turn the pairs of the board last dealt, from the log's "Dealt:" line: `count`
// of them (all by default) from the `first`.
std::string solveLastDeal(const headless::CaptureLog& log, size_t count = SIZE_MAX,
                          size_t first = 0) {
    std::string dealt;
    for (const auto& line : log.lines())
        if (line.text.rfind("Dealt: ", 0) == 0) dealt = line.text.substr(7);
    std::map<std::string, std::vector<int>> at;
    std::istringstream faces(dealt);
    std::string face;
    for (int i = 0; faces >> face; ++i) at[face].push_back(i);
    std::string steps;
    size_t pair = 0;
    for (const auto& [name, places] : at) {
        if (places.size() != 2) continue;
        if (pair++ < first || count == 0) continue;
        --count;
        steps += "tap " + std::to_string(places[0]) + "\nwait 0.3\ntap " +
                 std::to_string(places[1]) + "\nwait 1.3\n";
    }
    return steps;
}

// How many pairs the board last dealt holds.
size_t pairsDealt(const headless::CaptureLog& log) {
    std::string dealt;
    for (const auto& line : log.lines())
        if (line.text.rfind("Dealt: ", 0) == 0) dealt = line.text.substr(7);
    std::istringstream faces(dealt);
    size_t tiles = 0;
    for (std::string face; faces >> face;) ++tiles;
    return tiles / 2;
}

struct Journey {
    const char* name;
    std::function<void(platform::PrefStore&)> prefs;
    std::vector<Leg> legs;
};

std::vector<Journey> journeys() {
    return {
        {"the menu and the memory game",
         [](platform::PrefStore&) {},
         {
             leg("privacy", "wait 1.5"),
             leg("menu", "tap botonAceptar\nwait 1.5"),
             leg("settings", "tap botonSettings\nwait 1\nback\nwait 0.5"),
             leg("records", "tap botonRecords\nwait 1\nback\nwait 0.5"),
             leg("how to play", "tap botonMedium\nwait 1.5"),
             leg("medium: deal", "tap helpClose\nwait 3\nback\nwait 1"),
             leg("hard: deal", "tap botonHard\nwait 3\nback\nwait 1"),
             leg("very hard: deal, a tile turned, leaving",
                 "tap botonVeryHard\nwait 3\ntap 0\nwait 1.5\nback\nwait 1\ntap botonLeave"
                 "\nwait 1"),
             leg("easy: deal", "tap botonEasy\nwait 3"),
             leg("easy: tiles turning", "tap 0\nwait 0.3\ntap 1\nwait 1.5"),
             {"easy: pairs found",
              [](const headless::CaptureLog& log) {
                  return solveLastDeal(log, pairsDealt(log) - 1);
              }},
             // The last pair, and what winning shows.
             {"easy: won, result card, confetti, interstitial",
              [](const headless::CaptureLog& log) {
                  return solveLastDeal(log, 1, pairsDealt(log) - 1) + "wait 1\ntap AdClose\nwait 4";
              }},
         }},
        {"the extra mode",
         [](platform::PrefStore&) {},
         {
             leg("", "wait 0.5\ntap botonAceptar\nwait 1"),
             leg("select level (extra mode)", "tap botonExtra\nwait 1.5"),
             leg("extra: deal, banner",
                 "tap helpClose\nwait 0.5\ntap botonStart\nwait 3\ntap 0\nwait 1.5"),
             leg("", "wait 49"),
             leg("extra: time up", "wait 2"),
         }},
        {"the rewarded advert",
         [](platform::PrefStore&) {},
         {
             leg("",
                 "wait 0.5\ntap botonAceptar\nwait 1\ntap botonExtra\nwait 1\ntap helpClose\nwait "
                 "0.5"
                 "\ntap botonStart"
                 "\nwait 3"),
             // A pair found: a round that scored is offered the video.
             {"",
              [](const headless::CaptureLog& log) { return solveLastDeal(log, 1) + "wait 62"; }},
             leg("advert: rewarded video", "tap botonRewardedAd\nwait 2"),
         }},
        {"the puzzles",
         [](platform::PrefStore& prefs) {
             // The largest boards: a 12 × 12 word search, a 5 × 5 sliding picture.
             prefs.setInt(pairs::wordsearch::levelKey(0), 6);
             prefs.setInt(pairs::sliding::kLevelKey, 4);
         },
         {
             leg("", "wait 0.5\ntap botonAceptar\nwait 1"),
             leg("puzzles", "tap botonPuzzles\nwait 1.5"),
             leg("sudoku: opening", "tap botonSudoku\nwait 1\ntap helpClose\nwait 3"),
             leg("", "back\nwait 1"),
             leg("word search: categories", "tap botonWordSearch\nwait 1.5"),
             leg("word search 12 × 12", "tap 0\nwait 1\ntap helpClose\nwait 2"),
             leg("", "back\nwait 1"),
             leg("sliding 5 × 5: deal", "tap botonSlidingPuzzle\nwait 1\ntap helpClose\nwait 3"),
             leg("", "back\nwait 1"),
             leg("tic-tac-toe", "tap botonTicTacToe\nwait 1\ntap helpClose\nwait 2"),
         }},
    };
}

struct Frames {
    std::vector<double> ms;
    size_t bakes = 0;  // pictures scaled and tinted during the timed frames
    int held = 0;
    double heldMs = 0;  // the frames held in a row so far
    double appearMs = 0;
    void add(double frameMs, bool wasHeld) {
        ms.push_back(frameMs);
        if (wasHeld) {
            ++held;
            heldMs += frameMs;
        } else if (heldMs > 0) {
            appearMs = std::max(appearMs, heldMs + frameMs);
            heldMs = 0;
        }
    }
    double worst() const { return ms.empty() ? -1 : *std::max_element(ms.begin(), ms.end()); }
    // The nearest-rank percentile: with fewer than 100 frames the 99th is the worst.
    double percentile(int p) const {
        if (ms.empty()) return -1;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t rank = (sorted.size() * p + 99) / 100;
        return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
    }
};

// Plays every journey in a window of `width` × `height`, the frame times per screen in the
// order first seen.
std::vector<std::pair<std::string, Frames>> playAll(int width, int height, bool& ok,
                                                    const fs::path& shots) {
    std::vector<std::pair<std::string, Frames>> screens;
    ok = true;
    FILE* marks = nullptr;
    if (const char* path = std::getenv("SCREEN_FRAMES_MARKS")) marks = std::fopen(path, "a");
    for (const Journey& journey : journeys()) {
        headless::CaptureLog log;
        const fs::path data =
            fs::temp_directory_path() / ("pairs_screen_frames_" + std::to_string(getpid()));
        fs::remove_all(data);
        app::GameSetup setup;
        setup.seed = 7;
        setup.dataDir = data;
        setup.assets = PAIRS_TEST_ASSETS_DIR;
        setup.width = width;
        setup.height = height;
        setup.window = true;
        setup.renderer = "software";
        setup.ads.fill = *platform::parseAdFill("always");
        setup.deployment = {"1234567", "pub-0000000000000000/0000000000",
                            "pub-0000000000000000/0000000001", "https://pairs.example.org"};
        auto game = app::Game::assemble(setup, log);
        if (!game || game->window()->pixelWidth() != width ||
            game->window()->pixelHeight() != height) {
            std::fprintf(stderr, "screen_frames_bench: no %d × %d window\n", width, height);
            ok = false;
            return screens;
        }
        journey.prefs(game->prefs());
        engine::Engine& e = game->engine();
        sdl::SdlRenderer& renderer = game->window()->renderer();
        game->start();
        for (const Leg& l : journey.legs) {
            auto parsed = app::parseScript(l.steps(log));
            if (auto* error = std::get_if<app::ScriptError>(&parsed)) {
                std::fprintf(stderr, "screen_frames_bench: %s, line %d: %s\n", l.screen.c_str(),
                             error->line, error->message.c_str());
                ok = false;
                continue;
            }
            app::ScriptPlayer player(std::get<std::vector<app::ScriptStep>>(std::move(parsed)));
            game->play(&player);
            Frames* frames = nullptr;
            if (!l.screen.empty()) {
                auto it = std::find_if(screens.begin(), screens.end(),
                                       [&](const auto& s) { return s.first == l.screen; });
                if (it == screens.end()) it = screens.insert(screens.end(), {l.screen, {}});
                frames = &it->second;
            }
            while (!player.finished()) {
                engine::InputFrame input;
                game->window()->poll(input);
                if (frames) e.redrawAll();
                const size_t bakes = renderer.pictureBakes();
                auto t0 = Clock::now();
                game->step(1.0 / 60, std::move(input));
                renderer.flush();
                if (frames) {
                    const auto t1 = Clock::now();
                    frames->add(std::chrono::duration<double, std::milli>(t1 - t0).count(),
                                e.frameHeld());
                    if (marks)
                        std::fprintf(marks, "%s\t%lld\t%lld\t%d\n", l.screen.c_str(),
                                     static_cast<long long>(nanos(t0)),
                                     static_cast<long long>(nanos(t1)), e.frameHeld() ? 1 : 0);
                    frames->bakes += renderer.pictureBakes() - bakes;
                }
                if (e.drewLastFrame()) game->window()->present();
            }
            game->play(nullptr);
            if (frames && !shots.empty())
                game->window()->screenshot((shots / (std::to_string(screens.size()) + "_" +
                                                     std::to_string(width) + ".png"))
                                               .string());
        }
        // An error, or a step that found nothing to tap: the journey went astray.
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::error || line.text.rfind("script line", 0) == 0) {
                std::fprintf(stderr, "screen_frames_bench: %s: %s\n", journey.name,
                             line.text.c_str());
                ok = false;
            }
        game.reset();
        fs::remove_all(data);
    }
    if (marks) std::fclose(marks);
    return screens;
}

struct Size {
    int width, height;
    double budgetMs;  // no frame over this; 0: none set
};

constexpr Size kSizes[] = {{540, 960, 0}, {1080, 1920, 8}, {1440, 2560, 16}};

int measure(const std::vector<Size>& sizes, const fs::path& shots = {}) {
    int status = 0;
    std::vector<std::string> verdicts;
    for (const Size& size : sizes) {
        bool ok = true;
        auto screens = playAll(size.width, size.height, ok, shots);
        if (!ok) status = 1;
        std::printf("\n%d × %d, software renderer, every frame drawn whole:\n", size.width,
                    size.height);
        std::printf("| %-46s | %6s | %9s | %9s | %10s | %6s | %4s | %10s |\n", "screen", "frames",
                    "worst, ms", "p99, ms", "median, ms", "bakes", "held", "appear, ms");
        std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string(48, '-').c_str(),
                    std::string(8, '-').c_str(), std::string(11, '-').c_str(),
                    std::string(11, '-').c_str(), std::string(12, '-').c_str(),
                    std::string(8, '-').c_str(), std::string(6, '-').c_str(),
                    std::string(12, '-').c_str());
        double worst = 0;
        std::string worstScreen;
        for (const auto& [name, frames] : screens) {
            std::printf("| %-46s | %6zu | %9.2f | %9.2f | %10.2f | %6zu | %4d | %10.2f |\n",
                        name.c_str(), frames.ms.size(), frames.worst(), frames.percentile(99),
                        frames.percentile(50), frames.bakes, frames.held, frames.appearMs);
            if (frames.worst() > worst) {
                worst = frames.worst();
                worstScreen = name;
            }
        }
        std::fflush(stdout);
        if (size.budgetMs > 0) {
            char line[200];
            std::snprintf(line, sizeof line,
                          "  no frame over %.0f ms at %d × %d (worst %.2f ms, %s): %s",
                          size.budgetMs, size.width, size.height, worst, worstScreen.c_str(),
                          worst > 0 && worst <= size.budgetMs ? "yes" : "NO");
            verdicts.push_back(line);
        }
    }
    if (!verdicts.empty()) {
        std::printf("\nTargets:\n");
        for (const auto& v : verdicts) std::printf("%s\n", v.c_str());
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::vector<const char*> args = {"xvfb-run", "-a", "-s", "-screen 0 1440x2560x24", argv[0]};
        for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp(args[0], const_cast<char* const*>(args.data()));
        std::fprintf(stderr, "screen_frames_bench: no display and no xvfb-run\n");
        return 1;
    }
    if (argc == 3 || argc == 4) {
        Size one{std::atoi(argv[1]), std::atoi(argv[2]), 0};
        for (const Size& s : kSizes)
            if (s.width == one.width && s.height == one.height) one = s;
        return measure({one}, argc == 4 ? fs::path(argv[3]) : fs::path());
    }
    return measure({std::begin(kSizes), std::end(kSizes)});
}
