// Start-up, memory and idle cost of the game against programs a player might pick instead, in
// one run under one X server and one D-Bus session:
//   - the floor (an SDL2 window with nothing in it), the game with its menu shown, lmemory,
//     sgt-puzzles' fifteen and solo, and GCompris, 11 launches each, median and range: time
//     from process start until its first window is mapped, and until that window first shows a
//     drawn frame (seen from outside through the X server's damage reports); peak resident
//     memory (VmHWM) once it has stopped growing; libraries loaded; CPU at rest after that;
//   - the game's CPU in a very hard round with only the clock moving (one tile turned);
//   - the very hard board drawn whole at 540 × 960 and 1080 × 1920, and a frame in which only
//     the clock changed.
// Without a display it runs itself again under xvfb-run and dbus-run-session.
//
//   startup_bench                measure and print the table
//   startup_bench --only W1,W2   only the programs whose names hold one of the words
//                                ("Pairs,lmemory,bare")
//   startup_bench --round-against BINARY
//                                also the round's CPU of another build of the game (main's),
//                                right after ours, for a before and after from one run
//   startup_bench --draw W H     (inside the run) the draw times at W × H pixels
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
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

constexpr int kLaunches = 11;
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
    double drawnMs = -1;
};

// What a window shows: one plain colour (and which), or more than one.
struct Look {
    bool plain = true;
    unsigned long colour = 0;
};

// The window's content as far as it is on the screen (X refuses to read beyond it); none when
// the window is gone or not shown.
std::optional<Look> lookOf(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return {};
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(d, w, a.root, 0, 0, &rootX, &rootY, &child);
    const int x0 = std::max(0, -rootX), y0 = std::max(0, -rootY);
    const int x1 = std::min(a.width, WidthOfScreen(a.screen) - rootX);
    const int y1 = std::min(a.height, HeightOfScreen(a.screen) - rootY);
    if (x1 <= x0 || y1 <= y0) return {};
    XImage* image = XGetImage(d, w, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
    if (!image) return {};
    Look look;
    look.colour = XGetPixel(image, 0, 0) & 0xffffff;
    for (int y = 0; y < image->height && look.plain; ++y) {
        if (image->bits_per_pixel == 32) {
            const auto* line =
                reinterpret_cast<const uint32_t*>(image->data + y * image->bytes_per_line);
            for (int x = 0; x < image->width; ++x)
                if ((line[x] & 0xffffff) != look.colour) {
                    look.plain = false;
                    break;
                }
        } else {
            for (int x = 0; x < image->width; ++x)
                if ((XGetPixel(image, x, y) & 0xffffff) != look.colour) {
                    look.plain = false;
                    break;
                }
        }
    }
    XDestroyImage(image);
    return look;
}

// A window that went away between an event and the look at it is no error here.
int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// Damage reports for a window and every window inside it (toolkits that draw each widget in
// a window of its own), and word of windows mapped inside it later.
class DamageWatch {
public:
    explicit DamageWatch(Display* d) : d_(d) {}
    ~DamageWatch() {
        for (Damage damage : damages_) XDamageDestroy(d_, damage);
        for (Window w : windows_) XSelectInput(d_, w, NoEventMask);
    }
    void add(Window w) {
        if (std::find(windows_.begin(), windows_.end(), w) != windows_.end()) return;
        windows_.push_back(w);
        XSelectInput(d_, w, SubstructureNotifyMask);
        damages_.push_back(XDamageCreate(d_, w, XDamageReportNonEmpty));
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(d_, w, &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i) add(children[i]);
            if (children) XFree(children);
        }
    }
    bool watches(Window w) const {
        return std::find(windows_.begin(), windows_.end(), w) != windows_.end();
    }

private:
    Display* d_;
    std::vector<Window> windows_;
    std::vector<Damage> damages_;
};

// Starts `argv` and waits up to 20 s for its first top-level window to be mapped and drawn.
// Drawn: the window shows more than one colour, or, for a program that paints one plain colour,
// that colour (`plainColour`, 0xRRGGBB).
Launch start(Display* d, const std::vector<std::string>& argv,
             std::optional<unsigned long> plainColour = {}) {
    Launch l;
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    int damageEvent = 0, damageError = 0;
    XDamageQueryExtension(d, &damageEvent, &damageError);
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
    DamageWatch watch(d);
    // Looked at once the damage reports are asked for, so nothing drawn before goes unseen.
    auto look = [&](double now) {
        auto seen = lookOf(d, l.window);
        if (seen && (!seen->plain || (plainColour && seen->colour == *plainColour)))
            l.drawnMs = now;
    };
    while (msSince(t0) < 20000 && l.drawnMs < 0) {
        while (XPending(d) && l.drawnMs < 0) {
            XEvent ev;
            XNextEvent(d, &ev);
            const double now = msSince(t0);
            if (ev.type == MapNotify && ev.xmap.event == root && !ev.xmap.override_redirect &&
                l.mappedMs < 0) {
                auto owner = windowPid(d, ev.xmap.window);
                if (owner && *owner != l.pid) continue;
                l.mappedMs = now;
                l.window = ev.xmap.window;
                watch.add(l.window);
                look(now);
            } else if (ev.type == MapNotify && l.mappedMs >= 0 && watch.watches(ev.xmap.event)) {
                watch.add(ev.xmap.window);
                look(now);
            } else if (ev.type == damageEvent + XDamageNotify) {
                XDamageSubtract(d, reinterpret_cast<XDamageNotifyEvent&>(ev).damage, None, None);
                look(now);
            }
        }
        if (waitpid(l.pid, nullptr, WNOHANG) == l.pid) {
            l.pid = -1;
            break;
        }
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, 1);
    }
    XSelectInput(d, root, NoEventMask);
    XSync(d, True);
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

// The most resident memory the process has held since it started (VmHWM), read once it has
// not grown for 2 s (at most 20 s after the first frame): a program still loading at one
// second is not caught before its peak.
double settledPeakMb(pid_t pid) {
    long peak = statusKb(pid, "VmHWM:");
    for (int still = 0, waited = 0; still < 2000 && waited < 20000; waited += 250) {
        sleepMs(250);
        long now = statusKb(pid, "VmHWM:");
        if (now < 0) break;
        still = now == peak ? still + 250 : 0;
        peak = now;
    }
    return peak / 1024.0;
}

struct Row {
    std::string name;
    bool present = false, skipped = false;
    std::vector<double> mapped, drawn, peakMb;
    int libraries = -1;
    double restCpu = -1;
};

// Set by --only: the programs measured are those whose names hold one of these words.
std::string onlyWords;
// Another build of the game whose round is measured beside ours; "" for none.
std::string roundAgainst;

Row measure(Display* d, const std::string& name, const std::vector<std::string>& argv,
            std::optional<unsigned long> plainColour = {}) {
    Row row{name};
    row.skipped = !onlyWords.empty();
    std::istringstream words(onlyWords);
    for (std::string word; std::getline(words, word, ',');)
        if (name.find(word) != std::string::npos) row.skipped = false;
    if (row.skipped) return row;
    row.present = access(argv[0].c_str(), X_OK) == 0;
    if (!row.present) return row;
    for (int i = 0; i < kLaunches; ++i) {
        Launch l = start(d, argv, plainColour);
        if (l.mappedMs < 0 || l.drawnMs < 0) {
            stop(l);
            continue;
        }
        row.mapped.push_back(l.mappedMs);
        row.drawn.push_back(l.drawnMs);
        row.peakMb.push_back(settledPeakMb(l.pid));
        if (i == 0) row.libraries = librariesOf(l.pid);
        if (i == kLaunches - 1) row.restCpu = cpuShare(l.pid, 8);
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

// The very hard round in `binary`, one tile turned by a click, the clock running.
RoundCpu roundCpu(Display* d, const fs::path& work, const std::string& binary) {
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
    Launch l = start(d, {binary, "--data-dir", data.string(), "--scene", pairs::scenes::memoryGame,
                         "--log", log.string()});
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
    XSetErrorHandler(ignoreXErrors);
    fs::path work = fs::temp_directory_path() / ("pairs_startup_bench_" + std::to_string(getpid()));
    fs::create_directories(work);
    fs::path menuData = preparedData(work / "menu", "");

    std::printf(
        "%d launches each, one X server and one D-Bus session, median (range). From process\n"
        "start: map, until its first window is mapped; first frame, until that window first\n"
        "shows more than one colour (the bare window: its one colour), seen through the X\n"
        "server's damage reports. Peak: VmHWM, the most resident memory the process has held,\n"
        "once it has not grown for 2 s. CPU at rest: 8 s, after that\n\n",
        kLaunches);
    std::vector<Row> rows;
    rows.push_back(measure(d, "a bare SDL2 window (the floor)", {BARE_SDL_WINDOW}, 0x88d4edul));
    rows.push_back(
        measure(d, "Pairs, menu shown", {PAIRS_BINARY, "--data-dir", menuData.string()}));
    rows.push_back(measure(d, "lmemory", {"/usr/games/lmemory"}));
    rows.push_back(measure(d, "sgt-puzzles fifteen", {"/usr/games/sgt-fifteen"}));
    rows.push_back(measure(d, "sgt-puzzles solo", {"/usr/games/sgt-solo"}));
    rows.push_back(measure(d, "GCompris", {"/usr/games/gcompris-qt"}));

    std::printf("| %-31s | %-15s | %-15s | %-21s | %-9s | %-11s |\n", "program", "map, ms",
                "first frame, ms", "peak, MB", "libraries", "CPU at rest");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(33, '-').c_str(), std::string(17, '-').c_str(),
                std::string(17, '-').c_str(), std::string(23, '-').c_str(),
                std::string(11, '-').c_str(), std::string(13, '-').c_str());
    for (const Row& r : rows) {
        if (r.skipped) continue;
        if (!r.present) {
            std::printf("| %-31s | not installed (scripts/bootstrap --bench)\n", r.name.c_str());
            continue;
        }
        char cpu[32] = "n/a";
        if (r.restCpu >= 0) std::snprintf(cpu, sizeof cpu, "%.2f %%", r.restCpu);
        std::printf("| %-31s | %-15s | %-15s | %-21s | %9d | %11s |\n", r.name.c_str(),
                    spread(r.mapped, "%.0f").c_str(), spread(r.drawn, "%.0f").c_str(),
                    spread(r.peakMb, "%.1f").c_str(), r.libraries, cpu);
    }

    if (!onlyWords.empty()) {
        XCloseDisplay(d);
        fs::remove_all(work);
        return 0;
    }
    RoundCpu round = roundCpu(d, work, PAIRS_BINARY);
    RoundCpu against;
    if (!roundAgainst.empty()) against = roundCpu(d, work, roundAgainst);
    auto [whole540, clock540] = drawTimesAt(self, 540, 960, work);
    auto [whole1080, clock1080] = drawTimesAt(self, 1080, 1920, work);
    std::printf(
        "\nPairs, very hard round, one tile turned, only the clock moving: %.2f %% of a core"
        " (%ld frames in the run)\n",
        round.cpu, round.frames);
    if (!roundAgainst.empty())
        std::printf("The same round in %s: %.2f %% of a core (%ld frames in the run)\n",
                    roundAgainst.c_str(), against.cpu, against.frames);
    std::printf("Very hard board drawn whole: %.2f ms at 540 × 960, %.2f ms at 1080 × 1920\n",
                whole540, whole1080);
    std::printf(
        "A frame in which only the clock changed (step and draw): %.3f ms at 540 × 960, "
        "%.3f ms at 1080 × 1920\n",
        clock540, clock1080);

    const Row& floor = rows[0];
    const Row& ours = rows[1];
    const Row& lmemory = rows[2];
    double lowestPeerPeak = -1;
    for (size_t i = 2; i < rows.size(); ++i) {
        if (rows[i].peakMb.empty()) continue;
        double p = median(rows[i].peakMb);
        if (lowestPeerPeak < 0 || p < lowestPeerPeak) lowestPeerPeak = p;
    }
    const double ourDrawn = median(ours.drawn), ourPeak = median(ours.peakMb);
    const double floorDrawn = median(floor.drawn), lmemoryDrawn = median(lmemory.drawn);
    std::printf("\nTargets:\n");
    std::printf("  peak memory below every peer's (%.1f MB < %.1f MB): %s\n", ourPeak,
                lowestPeerPeak, verdict(ourPeak > 0 && ourPeak < lowestPeerPeak));
    std::printf("  first frame no later than lmemory's (%.0f ms <= %.0f ms): %s\n", ourDrawn,
                lmemoryDrawn,
                verdict(ourDrawn > 0 && lmemoryDrawn > 0 && ourDrawn <= lmemoryDrawn));
    std::printf("  first frame within 25 ms of the floor's (%.0f ms - %.0f ms): %s\n", ourDrawn,
                floorDrawn, verdict(ourDrawn > 0 && floorDrawn > 0 && ourDrawn - floorDrawn <= 25));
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
    if (argc == 3 && std::strcmp(argv[1], "--only") == 0) onlyWords = argv[2];
    if (argc == 3 && std::strcmp(argv[1], "--round-against") == 0) roundAgainst = argv[2];
    // Runs itself again with `first` before its own command line.
    auto again = [&](std::vector<const char*> first, const char* missing) {
        for (int i = 0; i < argc; ++i) first.push_back(argv[i]);
        first.push_back(nullptr);
        execvp(first[0], const_cast<char* const*>(first.data()));
        std::fprintf(stderr, "startup_bench: %s\n", missing);
        return 1;
    };
    const char* display = std::getenv("DISPLAY");
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!display || !*display)
        return again({"xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", "dbus-run-session", "--"},
                     "no display and no xvfb-run");
    if (!bus || !*bus)
        return again({"dbus-run-session", "--"}, "no D-Bus session and no dbus-run-session");
    return measureAll(argv[0]);
}
