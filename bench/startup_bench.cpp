// Start-up of the real game against a peer on the same machine, under one X server:
// wall time from process start to its window being mapped, to its first presented frame (the
// game's log line, read through a pipe), and peak resident memory. The peer is sgt-puzzles'
// fifteen. Without a display this program runs itself again under xvfb-run.
//
//   startup_bench                     measure and print the figures
//   startup_bench --standin S LOG [F] open the window, draw the 9 x 8 board for S seconds,
//                                     log to LOG (a screenshot in F)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
#include <string>
#include <vector>

#include "memory_board_scene.h"
#include "platform/engine/engine.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

class FileLog : public engine::Log {
public:
    explicit FileLog(const char* path) : out_(path, std::ios::app) {}
    void write(engine::LogLevel level, std::string_view text) override {
        out_ << engine::logPrefix(level) << text << '\n' << std::flush;
    }

private:
    std::ofstream out_;
};

int standIn(double seconds, const char* logPath, const char* screenshot) {
    FileLog log(logPath);
    sdl::SdlHost host;
    sdl::SdlOptions options;
    options.assets = PAIRS_TEST_ASSETS_DIR;
    if (!host.open(options, log)) return 1;
    engine::EngineServices services;
    services.log = &log;
    services.resources = &host.resources();
    services.audio = &host.audio();
    engine::Engine e(services);
    e.setScreenSize(host.pixelWidth(), host.pixelHeight());
    e.registerScene("board", bench::buildMemoryBoard);
    e.loadSceneNow("board");
    // The stand-in's own frames: only what the board costs, without the game around it.
    const long frames = std::max(1L, std::lround(seconds * 60));
    for (long frame = 1; frame <= frames; ++frame) {
        engine::InputFrame input;
        if (!host.poll(input)) break;
        e.frame(1.0 / 60, std::move(input), &host.renderer());
        if (frame == frames && screenshot && !host.screenshot(screenshot)) return 1;
        host.present();
        if (frame == 1) log.info("First frame presented");
    }
    return 0;
}

// Peak resident memory of a running process, in kB, from /proc.
long peakKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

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

struct Run {
    double mappedMs = -1;      // process start to a window of it being mapped
    double firstFrameMs = -1;  // process start to its "First frame presented" log line
    long peakKb = -1;
    int exitCode = -1;
};

constexpr char kFirstFrameLine[] = "First frame presented";

// Starts `argv` with every "{log}" replaced by a pipe it logs to, and watches for its window
// and its first frame. Then either waits for it to end (`waitForExit`) or lets it settle for
// `settleMs` and ends it.
Run measure(Display* d, std::vector<std::string> argv, bool waitForExit, int settleMs) {
    Run run;
    std::string fifo = (std::filesystem::temp_directory_path() /
                        ("pairs_startup_" + std::to_string(getpid()) + ".log"))
                           .string();
    unlink(fifo.c_str());
    mkfifo(fifo.c_str(), 0600);
    int logFd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    bool wantsFrame = false;
    for (auto& a : argv)
        if (a == "{log}") {
            a = fifo;
            wantsFrame = true;
        }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    auto t0 = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    bool ended = false;
    std::string logText;
    while (msSince(t0) < 10000) {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (run.mappedMs < 0 && ev.type == MapNotify && windowPid(d, ev.xmap.window) == pid)
                run.mappedMs = msSince(t0);
        }
        char buffer[4096];
        ssize_t got;
        while (logFd >= 0 && (got = read(logFd, buffer, sizeof buffer)) > 0) {
            logText.append(buffer, static_cast<size_t>(got));
            if (run.firstFrameMs < 0 && logText.find(kFirstFrameLine) != std::string::npos)
                run.firstFrameMs = msSince(t0);
        }
        if (run.mappedMs >= 0 && (!wantsFrame || run.firstFrameMs >= 0)) break;
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            ended = true;
            break;
        }
        pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {logFd, POLLIN, 0}};
        poll(fds, logFd >= 0 ? 2 : 1, 1);
    }
    if (!ended && !waitForExit) {
        usleep(settleMs * 1000);
        run.peakKb = peakKb(pid);
        kill(pid, SIGTERM);
    }
    if (!ended) {
        // Drain the log so the game never blocks on a full pipe while it ends.
        while (wait4(pid, &status, WNOHANG, &usage) != pid) {
            char buffer[4096];
            while (logFd >= 0 && read(logFd, buffer, sizeof buffer) > 0) {
            }
            usleep(1000);
        }
    }
    if (run.peakKb < 0) run.peakKb = usage.ru_maxrss;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    XSelectInput(d, DefaultRootWindow(d), NoEventMask);
    if (logFd >= 0) close(logFd);
    unlink(fifo.c_str());
    return run;
}

double median(std::vector<double> v) {
    v.erase(std::remove(v.begin(), v.end(), -1.0), v.end());
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Summary {
    double mapped, firstFrame;
    long peak;
    int failures;
};

Summary repeat(Display* d, const std::vector<std::string>& argv, bool waitForExit, int runs,
               int settleMs = 0) {
    std::vector<double> mapped, firstFrame;
    long peak = 0;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        Run r = measure(d, argv, waitForExit, settleMs);
        mapped.push_back(r.mappedMs);
        firstFrame.push_back(r.firstFrameMs);
        peak = std::max(peak, r.peakKb);
        if (waitForExit && r.exitCode != 0) ++failures;
    }
    return {median(mapped), median(firstFrame), peak, failures};
}

void print(const char* who, const char* what, double value, const char* unit) {
    if (value < 0)
        std::printf("%-34s %-36s %10s\n", who, what, "n/a");
    else
        std::printf("%-34s %-36s %10.1f %s\n", who, what, value, unit);
}

int measureAll(const char* self) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "startup_bench: cannot open the display\n");
        return 1;
    }
    const int runs = 7;
    std::string dataDir = (std::filesystem::temp_directory_path() / "pairs_startup_bench").string();
    std::filesystem::remove_all(dataDir);
    std::printf("median of %d runs; peak memory is the largest VmHWM / ru_maxrss\n", runs);

    std::vector<std::string> game = {PAIRS_BINARY, "--data-dir", dataDir,
                                     "--log",      "{log}",      "--seconds"};
    auto oneFrame = game, oneSecond = game;
    oneFrame.push_back("0.0167");
    oneSecond.push_back("1");
    oneSecond.insert(oneSecond.begin() + 1, {"--scene", "Inicio"});  // the menu, not the consent
    Summary first = repeat(d, oneFrame, true, runs);
    Summary menu = repeat(d, oneSecond, true, 3);
    const char* ours = "pairs (software renderer)";
    print(ours, "start -> window mapped", first.mapped, "ms");
    print(ours, "start -> first frame presented", first.firstFrame, "ms");
    print(ours, "peak memory, menu shown for 1 s", menu.peak / 1024.0, "MB");
    if (first.failures || menu.failures)
        std::printf("  (pairs ended with an error in %d of %d runs)\n",
                    first.failures + menu.failures, runs + 3);

    auto accelerated = oneSecond;
    accelerated.insert(accelerated.begin() + 1, {"--renderer", "accelerated"});
    Summary gpu = repeat(d, accelerated, true, 3);
    print("pairs (accelerated renderer)", "start -> first frame presented", gpu.firstFrame, "ms");
    print("pairs (accelerated renderer)", "peak memory, 1 s from start", gpu.peak / 1024.0, "MB");

    Summary standFirst = repeat(d, {self, "--standin", "0.0167", "{log}"}, true, runs);
    Summary standMem = repeat(d, {self, "--standin", "1", "{log}"}, true, 3);
    const char* stand = "stand-in (SdlHost + 9x8 board)";
    print(stand, "start -> window mapped", standFirst.mapped, "ms");
    print(stand, "start -> first frame presented", standFirst.firstFrame, "ms");
    print(stand, "peak memory, 1 s of the board", standMem.peak / 1024.0, "MB");

    const char* fifteen = "/usr/games/sgt-fifteen";
    if (access(fifteen, X_OK) == 0) {
        Summary peer = repeat(d, {fifteen}, false, runs, 1000);
        print("sgt-fifteen", "start -> window mapped", peer.mapped, "ms");
        print("sgt-fifteen", "peak memory, 1 s after mapped", peer.peak / 1024.0, "MB");
    } else {
        std::printf("sgt-fifteen is not installed (scripts/bootstrap installs sgt-puzzles)\n");
    }
    XCloseDisplay(d);
    std::filesystem::remove_all(dataDir);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--standin") == 0)
        return standIn(std::atof(argv[2]), argv[3], argc >= 5 ? argv[4] : nullptr);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", argv[0],
               static_cast<char*>(nullptr));
        std::fprintf(stderr, "startup_bench: no display and no xvfb-run\n");
        return 1;
    }
    return measureAll(argv[0]);
}
