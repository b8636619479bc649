// Start-up, memory and idle cost of the game against programs a player might pick instead, in
// one run under one X server and one D-Bus session:
//   - the floor (an SDL2 window with nothing in it), the game with its menu shown, lmemory,
//     sgt-puzzles' fifteen and solo, and GCompris: time from process start until its first
//     window is mapped and peak resident memory (VmHWM) one second later, median and range of
//     10 launches each; libraries loaded; CPU at rest after that;
//   - the game's CPU in a very hard round with only the clock moving (one tile turned);
//   - the very hard board drawn whole at 540 × 960 and 1080 × 1920, and a frame in which only
//     the clock changed.
// Without a display it runs itself again under xvfb-run and dbus-run-session.
//
//   startup_bench                measure and print the table
//   startup_bench --draw W H     (inside the run) the draw times at W × H pixels
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "platform/sdl/sdl_renderer.h"
#include "testing/capture_log.h"
#include "testing/headless_game.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLaunches = 10;
constexpr int kWindowWidth = 540, kWindowHeight = 960;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void sleepMs(int ms) {
    usleep(static_cast<useconds_t>(ms) * 1000);
}

// --- draw times, measured inside the run's display

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The very hard round as the game deals it, in a window of `width` × `height` pixels.
std::unique_ptr<app::Game> veryHardRound(int width, int height, const fs::path& data,
                                         engine::Log& log) {
    app::GameSetup setup;
    setup.dataDir = data;
    setup.assets = PAIRS_TEST_ASSETS_DIR;
    setup.width = width;
    setup.height = height;
    setup.window = true;
    setup.openScene = pairs::scenes::memoryGame;
    auto game = app::Game::assemble(setup, log);
    if (!game) return nullptr;
    game->prefs().setInt(pairs::keys::nivel, 4);
    game->start();
    for (int i = 0; i < 240; ++i) game->step(1.0 / 60, {});  // dealt
    return game;
}

int drawTimes(int width, int height) {
    headless::CaptureLog log;
    fs::path data = fs::temp_directory_path() / ("pairs_draw_bench_" + std::to_string(getpid()));
    auto game = veryHardRound(width, height, data, log);
    if (!game || game->window()->pixelHeight() != height) {
        std::printf("draw -1 -1\n");
        return 1;
    }
    engine::Engine& e = game->engine();
    sdl::SdlRenderer& renderer = game->window()->renderer();
    std::vector<double> whole, clock;
    for (int i = 0; i < 200; ++i) {
        auto t0 = Clock::now();
        e.draw(renderer);
        renderer.flush();
        whole.push_back(msSince(t0));
        game->window()->present();
    }
    // One tile turned: from then on only the clock changes.
    engine::Object* tile = e.find("0");
    if (tile) {
        engine::InputFrame down;
        down.mousePosition = tile->rect().canvasCentre();
        down.mouseWentDown = down.mouseHeld = true;
        game->step(1.0 / 60, down);
        engine::InputFrame up;
        up.mousePosition = down.mousePosition;
        up.mouseWentUp = true;
        game->step(1.0 / 60, up);
        for (int i = 0; i < 60; ++i) game->step(1.0 / 60, {});
        for (int i = 0; i < 200; ++i) {
            auto t0 = Clock::now();
            game->step(1.0 / 60, {});
            renderer.flush();
            clock.push_back(msSince(t0));
            game->window()->present();
        }
    }
    std::printf("draw %.3f %.3f\n", median(whole), clock.empty() ? -1 : median(clock));
    game.reset();
    fs::remove_all(data);
    return 0;
}

// --- launches

std::optional<long> windowPid(Display* d, Window w) {
    Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None) return {};
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success ||
        !data)
        return {};
    long pid = count ? static_cast<long>(*reinterpret_cast<unsigned long*>(data)) : -1;
    XFree(data);
    return pid;
}

long statusKb(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    return -1;
}

// User and system CPU time of a process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int librariesOf(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::vector<std::string> seen;
    std::string line;
    while (std::getline(maps, line)) {
        size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        std::string path = line.substr(slash);
        if (path.find(".so") == std::string::npos) continue;
        if (std::find(seen.begin(), seen.end(), path) == seen.end()) seen.push_back(path);
    }
    return static_cast<int>(seen.size());
}

struct Launch {
    pid_t pid = -1;
    Window window = 0;
    double mappedMs = -1;
};

// Starts `argv` and waits up to 20 s for its first top-level window to be mapped.
Launch start(Display* d, const std::vector<std::string>& argv) {
    Launch l;
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    auto t0 = Clock::now();
    l.pid = fork();
    if (l.pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    while (msSince(t0) < 20000 && l.mappedMs < 0) {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type != MapNotify || ev.xmap.override_redirect || l.mappedMs >= 0) continue;
            auto owner = windowPid(d, ev.xmap.window);
            if (owner && *owner != l.pid) continue;
            l.mappedMs = msSince(t0);
            l.window = ev.xmap.window;
        }
        if (waitpid(l.pid, nullptr, WNOHANG) == l.pid) {
            l.pid = -1;
            break;
        }
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, 1);
    }
    XSelectInput(d, DefaultRootWindow(d), NoEventMask);
    return l;
}

void stop(Launch& l) {
    if (l.pid <= 0) return;
    kill(l.pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(l.pid, nullptr, WNOHANG) == l.pid) {
            l.pid = -1;
            return;
        }
        sleepMs(10);
    }
    kill(l.pid, SIGKILL);
    waitpid(l.pid, nullptr, 0);
    l.pid = -1;
}

double cpuShare(pid_t pid, int seconds) {
    double before = cpuSeconds(pid);
    sleepMs(seconds * 1000);
    double after = cpuSeconds(pid);
    return before < 0 || after < 0 ? -1 : 100 * (after - before) / seconds;
}

struct Row {
    std::string name;
    bool present = false;
    std::vector<double> mapped, peakMb;
    int libraries = -1;
    double restCpu = -1;
};

Row measure(Display* d, const std::string& name, const std::vector<std::string>& argv) {
    Row row{name};
    row.present = access(argv[0].c_str(), X_OK) == 0;
    if (!row.present) return row;
    for (int i = 0; i < kLaunches; ++i) {
        Launch l = start(d, argv);
        if (l.mappedMs < 0) {
            stop(l);
            continue;
        }
        sleepMs(1000);
        row.mapped.push_back(l.mappedMs);
        row.peakMb.push_back(statusKb(l.pid, "VmHWM:") / 1024.0);
        if (i == 0) row.libraries = librariesOf(l.pid);
        if (i == kLaunches - 1) {
            sleepMs(2000);
            row.restCpu = cpuShare(l.pid, 8);
        }
        stop(l);
        sleepMs(200);
    }
    return row;
}

std::string spread(const std::vector<double>& v, const char* format) {
    if (v.empty()) return "n/a";
    char buffer[96];
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    std::string m(64, '\0'), a(64, '\0'), b(64, '\0');
    std::snprintf(m.data(), m.size(), format, median(v));
    std::snprintf(a.data(), a.size(), format, *lo);
    std::snprintf(b.data(), b.size(), format, *hi);
    std::snprintf(buffer, sizeof buffer, "%s (%s-%s)", m.c_str(), a.c_str(), b.c_str());
    return buffer;
}

bool runQuietly(const std::vector<std::string>& argv) {
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A data folder in which the player has accepted the terms (and chose a level, if given).
fs::path preparedData(const fs::path& dir, const std::string& moreSteps) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "steps.txt") << "wait 0.5\ntap botonAceptar\nwait 0.5\n"
                                     << moreSteps << "quit\n";
    runQuietly({PAIRS_BINARY, "--headless", "--data-dir", (dir / "data").string(), "--script",
                (dir / "steps.txt").string()});
    return dir / "data";
}

struct RoundCpu {
    double cpu = -1;
    long frames = -1;
};

// The very hard round in the real program, one tile turned by a click, the clock running.
RoundCpu roundCpu(Display* d, const fs::path& work) {
    RoundCpu out;
    fs::path data = preparedData(work / "round", "tap botonVeryHard\nwait 0.5\n");
    // Where tile 0 lies, from the same round laid out headless at the window's size.
    std::optional<engine::Vec2> centre;
    {
        fs::path copy = work / "round_layout";
        fs::remove_all(copy);
        fs::copy(data, copy, fs::copy_options::recursive);
        headless::HeadlessOptions options;
        options.screenWidth = kWindowWidth;
        options.screenHeight = kWindowHeight;
        options.dataDir = copy;
        headless::HeadlessGame game(options);
        game.open(pairs::scenes::memoryGame);
        game.stepSeconds(3);
        centre = game.centre("0");
    }
    if (!centre) return out;
    const float scale = static_cast<float>(kWindowWidth) / engine::Engine::kCanvasWidth;
    const int x = static_cast<int>(centre->x * scale);
    const int y = static_cast<int>(kWindowHeight - centre->y * scale);
    fs::path log = work / "round.log";
    Launch l = start(d, {PAIRS_BINARY, "--data-dir", data.string(), "--scene",
                         pairs::scenes::memoryGame, "--log", log.string()});
    if (l.mappedMs < 0) return out;
    sleepMs(3000);  // dealt
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(d, l.window, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(d, -1, rootX, rootY, 0);
    XTestFakeButtonEvent(d, 1, True, 0);
    XTestFakeButtonEvent(d, 1, False, 20);
    XFlush(d);
    sleepMs(1500);
    out.cpu = cpuShare(l.pid, 8);
    stop(l);
    std::string text = readFile(log);
    const std::string key = "Frame loop ended after ";
    if (size_t at = text.rfind(key); at != std::string::npos)
        out.frames = std::atol(text.c_str() + at + key.size());
    return out;
}

std::pair<double, double> drawTimesAt(const char* self, int w, int h, const fs::path& work) {
    fs::path out = work / "draw.txt";
    std::string command = std::string("'") + self + "' --draw " + std::to_string(w) + " " +
                          std::to_string(h) + " > '" + out.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {-1, -1};
    double whole = -1, clock = -1;
    std::sscanf(readFile(out).c_str(), "draw %lf %lf", &whole, &clock);
    return {whole, clock};
}

const char* verdict(bool ok) {
    return ok ? "yes" : "NO";
}

int measureAll(const char* self) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "startup_bench: cannot open the display\n");
        return 1;
    }
    fs::path work = fs::temp_directory_path() / ("pairs_startup_bench_" + std::to_string(getpid()));
    fs::create_directories(work);
    fs::path menuData = preparedData(work / "menu", "");

    std::printf(
        "%d launches each, one X server and one D-Bus session; map: from process start\n"
        "until its first window is mapped; peak: VmHWM one second later; CPU at rest: "
        "8 s, 3 s after mapping\n\n",
        kLaunches);
    std::vector<Row> rows;
    rows.push_back(measure(d, "a bare SDL2 window (the floor)", {BARE_SDL_WINDOW}));
    rows.push_back(
        measure(d, "Pairs, menu shown", {PAIRS_BINARY, "--data-dir", menuData.string()}));
    rows.push_back(measure(d, "lmemory", {"/usr/games/lmemory"}));
    rows.push_back(measure(d, "sgt-puzzles fifteen", {"/usr/games/sgt-fifteen"}));
    rows.push_back(measure(d, "sgt-puzzles solo", {"/usr/games/sgt-solo"}));
    rows.push_back(measure(d, "GCompris", {"/usr/games/gcompris-qt"}));

    std::printf("| %-31s | %-24s | %-24s | %-9s | %-11s |\n", "program", "map, median (range) ms",
                "peak, median (range) MB", "libraries", "CPU at rest");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(33, '-').c_str(), std::string(26, '-').c_str(),
                std::string(26, '-').c_str(), std::string(11, '-').c_str(),
                std::string(13, '-').c_str());
    for (const Row& r : rows) {
        if (!r.present) {
            std::printf("| %-31s | not installed (scripts/bootstrap --bench)\n", r.name.c_str());
            continue;
        }
        char cpu[32] = "n/a";
        if (r.restCpu >= 0) std::snprintf(cpu, sizeof cpu, "%.2f %%", r.restCpu);
        std::printf("| %-31s | %-24s | %-24s | %9d | %11s |\n", r.name.c_str(),
                    spread(r.mapped, "%.0f").c_str(), spread(r.peakMb, "%.1f").c_str(), r.libraries,
                    cpu);
    }

    RoundCpu round = roundCpu(d, work);
    auto [whole540, clock540] = drawTimesAt(self, 540, 960, work);
    auto [whole1080, clock1080] = drawTimesAt(self, 1080, 1920, work);
    std::printf(
        "\nPairs, very hard round, one tile turned, only the clock moving: %.2f %% of a core"
        " (%ld frames in the run)\n",
        round.cpu, round.frames);
    std::printf("Very hard board drawn whole: %.2f ms at 540 × 960, %.2f ms at 1080 × 1920\n",
                whole540, whole1080);
    std::printf(
        "A frame in which only the clock changed (step and draw): %.3f ms at 540 × 960, "
        "%.3f ms at 1080 × 1920\n",
        clock540, clock1080);

    const Row& floor = rows[0];
    const Row& ours = rows[1];
    double fastestPeerMap = -1, lowestPeerPeak = -1;
    for (size_t i = 2; i < rows.size(); ++i) {
        if (rows[i].mapped.empty()) continue;
        double m = median(rows[i].mapped), p = median(rows[i].peakMb);
        if (fastestPeerMap < 0 || m < fastestPeerMap) fastestPeerMap = m;
        if (lowestPeerPeak < 0 || p < lowestPeerPeak) lowestPeerPeak = p;
    }
    const double ourMap = median(ours.mapped), ourPeak = median(ours.peakMb);
    std::printf("\nTargets:\n");
    std::printf("  peak memory below every peer's (%.1f MB < %.1f MB): %s\n", ourPeak,
                lowestPeerPeak, verdict(ourPeak > 0 && ourPeak < lowestPeerPeak));
    std::printf("  mapped no later than the fastest peer (%.0f ms <= %.0f ms): %s\n", ourMap,
                fastestPeerMap, verdict(ourMap > 0 && ourMap <= fastestPeerMap));
    std::printf("  mapped within 10 ms of the floor (%.0f ms - %.0f ms): %s\n", ourMap,
                median(floor.mapped), verdict(ourMap > 0 && ourMap - median(floor.mapped) <= 10));
    std::printf("  a still menu at most 1 %% of a core (%.2f %%): %s\n", ours.restCpu,
                verdict(ours.restCpu >= 0 && ours.restCpu <= 1));
    std::printf("  a round with only the clock moving at most 5 %% (%.2f %%): %s\n", round.cpu,
                verdict(round.cpu >= 0 && round.cpu <= 5));
    std::printf("  the very hard board drawn in at most 2.5 ms at 1080 × 1920 (%.2f ms): %s\n",
                whole1080, verdict(whole1080 > 0 && whole1080 <= 2.5));
    XCloseDisplay(d);
    fs::remove_all(work);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--draw") == 0)
        return drawTimes(std::atoi(argv[2]), std::atoi(argv[3]));
    const char* display = std::getenv("DISPLAY");
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!display || !*display) {
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", "dbus-run-session",
               "--", argv[0], static_cast<char*>(nullptr));
        std::fprintf(stderr, "startup_bench: no display and no xvfb-run\n");
        return 1;
    }
    if (!bus || !*bus) {
        execlp("dbus-run-session", "dbus-run-session", "--", argv[0], static_cast<char*>(nullptr));
        std::fprintf(stderr, "startup_bench: no D-Bus session and no dbus-run-session\n");
        return 1;
    }
    return measureAll(argv[0]);
}
