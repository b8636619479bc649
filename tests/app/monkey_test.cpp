// The random-input driver: a long run finds no fault and reaches every scene, its record
// replays the same game, and a fault is reported with the command that replays it.
#include "app/monkey.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "game/scene_names.h"
#include "testing/capture_log.h"

namespace {

namespace fs = std::filesystem;

// `code` stays -1 when the pipe can't be opened, and also when the process is ended by a signal,
// so a crash can't pass for an exit code of 0.
struct Result {
    int code = -1;
    std::string output;
};

Result run(const std::string& arguments) {
    Result r;
    // The shell splits `arguments`, so a path with spaces would fall apart. `2>&1` joins the error
    // stream to the output, so a failed expectation prints both.
    FILE* pipe = popen((std::string(PAIRS_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code: an exit with 1 has to be unpacked by
    // WEXITSTATUS, which holds only for a process that ended by itself.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Keeps only the standard output and drops the exit status: a command that fails looks like one
// that prints nothing, so callers have to check that the text holds what they expect.
std::string shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/pairs-monkey-test-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }
    // What a run left behind: its stored values and the names of its events, in order.
    std::string traceOf(const fs::path& data) {
        // Sorting by key makes the dump independent of the order in which values were stored. From
        // the events only the name is kept, so other fields, which may differ between two runs,
        // take no part in the comparison.
        return shell(
            "sqlite3 '" + (data / "prefs.sqlite").string() +
            "' 'SELECT key, value FROM prefs ORDER BY key'; grep -o '\"name\": \"[^\"]*\"' '" +
            (data / "events.jsonl").string() + "'");
    }
    fs::path dir;
};

// A fresh seed each run widens what is tried over time; PAIRS_TEST_SEED pins it to repeat a
// failure. A value that is no number makes std::stoul throw.
uint32_t testSeed() {
    const char* fixed = std::getenv("PAIRS_TEST_SEED");
    return fixed ? static_cast<uint32_t>(std::stoul(fixed)) : std::random_device{}();
}

TEST_F(MonkeyTest, AHundredThousandEventsFindNoFaultAndReachEveryScene) {
    const uint32_t seed = testSeed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with PAIRS_TEST_SEED)");
    Result r = run("--headless --monkey 100000 --seed " + std::to_string(seed) + " --data-dir " +
                   (dir / "data").string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("monkey: seed " + std::to_string(seed)), std::string::npos);
    EXPECT_NE(r.output.find("100000 events"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("no failure"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("not reached"), std::string::npos) << r.output;
    // How often the solvers' spells reached each end: the summary names every one.
    const auto reached = r.output.find("monkey: reached ");
    // Has to stop here: `reached` is the position the searches below start from, so that a phrase
    // printed earlier in the output doesn't count.
    ASSERT_NE(reached, std::string::npos) << r.output;
    for (const char* what :
         {"memory rounds won", "extra level 5 reached", "rewarded videos watched", "sudokus solved",
          "word-search levels solved", "sliding pictures completed", "tic-tac-toe games decided"})
        EXPECT_NE(r.output.find(what, reached), std::string::npos) << what;
}

TEST_F(MonkeyTest, ItsRecordReplaysTheSameGame) {
    // Two separate data directories, so the replay starts without the values the first run stored.
    // Seed and language are given again on the replay's command line.
    const fs::path first = dir / "first", again = dir / "again";
    Result r =
        run("--headless --monkey 3000 --seed 5 --system-language fr --data-dir " + first.string());
    ASSERT_EQ(r.code, 0) << r.output;
    const fs::path record = first / "monkey-5.txt";
    ASSERT_TRUE(fs::exists(record));
    r = run("--headless --seed 5 --system-language fr --data-dir " + again.string() + " --script " +
            record.string());
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string trace = traceOf(first);
    // Guards the comparison below: if sqlite3 or grep failed, both traces would be empty and
    // equal.
    EXPECT_NE(trace.find("numsesiones"), std::string::npos) << trace;
    EXPECT_EQ(traceOf(again), trace);
}

TEST_F(MonkeyTest, AnErrorIsAFailureReportedWithItsReplay) {
    headless::CaptureLog log;
    // The game logs into the watch and runMonkey gets the same watch, which is how an error logged
    // by a button's listener becomes a failure of the run.
    app::ErrorWatch watch(log);
    app::GameSetup setup;
    setup.assets = PAIRS_TEST_ASSETS_DIR;
    auto game = app::Game::assemble(setup, watch);
    ASSERT_TRUE(game);
    // A start-up screen that is all one button, which fails when pressed.
    game->engine().registerScene(pairs::scenes::startup, [](engine::Engine& e) {
        engine::Object& canvas = e.createObject("Canvas");
        canvas.rect().stretch();
        engine::Object& trap = e.createObject("trap", &canvas);
        trap.rect().stretch();
        trap.addComponent<engine::Image>();
        trap.addComponent<engine::Button>().addListener([&e] { e.log().error("trap sprung"); });
    });
    app::MonkeyOptions options;
    // An upper limit only: the trap covers the whole canvas, so the run is expected to fail long
    // before it.
    options.events = 10'000;
    options.seed = 3;
    options.record = dir / "record.txt";
    options.replay = "pairs --script " + options.record.string();
    std::ostringstream out;
    EXPECT_EQ(app::runMonkey(*game, watch, options, out), 1);
    // The text searched for spans the line break, so the replay command has to come directly after
    // the error's message.
    EXPECT_NE(out.str().find(": trap sprung\nreplay: pairs --script " + options.record.string()),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("failed at event"), std::string::npos);
}

}  // namespace
