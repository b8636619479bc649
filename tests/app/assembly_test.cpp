// One seed, one script and one screen size give one game, whichever way it runs: the real
// program headless, the real program in a window, and the tests' driver.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script.h"
#include "testing/headless_game.h"

namespace {

namespace fs = std::filesystem;

// The waits add up to 10 seconds, and the closing quit is what ends a run: runProgram passes no
// --seconds, so without it the started program would have nothing here to stop it.
const char* kScript =
    "wait 0.5\ntap helpClose\nwait 2.5\ntap 0\nwait 1\ntap 1\nwait 2\ntap 2\nwait 1\ntap 3\nwait "
    "2\ntap 4\nwait 1\nquit\n";

// What must be the same in every run: the board's proportion and deal, and every event.
struct Replay {
    std::vector<std::string> boardLines;
    std::vector<std::string> events;
    bool operator==(const Replay&) const = default;
};

// A file that cannot be opened gives an empty list rather than an error, so a caller must check
// that it got something before it compares two lists.
std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Keeps, in log order, each matching line from its marker to its end. Whatever the log puts in
// front of the marker drops out of the comparison.
std::vector<std::string> board(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& line : log)
        for (const char* marker : {"Proporción: ", "Dealt: "})
            if (auto at = line.find(marker); at != std::string::npos)
                out.push_back(line.substr(at));
    return out;
}

// The outbox less the wall-clock time of each event.
std::vector<std::string> events(const fs::path& file) {
    const std::string field = "\"time\": \"";
    std::vector<std::string> out;
    for (std::string line : lines(file)) {
        // Cuts from the field's name through the quote, comma and space after its value, so
        // {"time": "T", "name": "N"} becomes {"name": "N"}. If no other field follows, the rest of
        // the line goes.
        if (auto at = line.find(field); at != std::string::npos) {
            auto end = line.find("\", ", at + field.size());
            line.erase(at, end == std::string::npos ? std::string::npos : end + 3 - at);
        }
        out.push_back(line);
    }
    return out;
}

struct Case {
    const char* fill;
    int width, height;
};

class AssemblyTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so the pattern must be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/pairs-assembly-XXXXXX";
        dir = mkdtemp(pattern);
        std::ofstream(dir / "steps.txt") << kScript;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each run gets its own data folder under dir, so preferences and events saved by one cannot
    // reach the next. The windowed run draws to SDL's offscreen driver and plays to its dummy one,
    // so it needs neither display nor sound device.
    Replay runProgram(const std::string& name, bool window) {
        const Case c = GetParam();
        fs::path data = dir / name;
        fs::create_directories(data);
        std::ofstream(data / "pairs.conf") << "adFill = " << c.fill << "\nwindowWidth = " << c.width
                                           << "\nwindowHeight = " << c.height << "\n";
        std::string command =
            std::string(window ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " : "") +
            PAIRS_BINARY + (window ? "" : " --headless") +
            " --seed 7 --system-language en --scene 'Memory game' --data-dir " + data.string() +
            " --script " + (dir / "steps.txt").string() + " --log " + (data / "log.txt").string() +
            " >/dev/null 2>&1";
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a Replay.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return {board(lines(data / "log.txt")), events(data / "events.jsonl")};
    }

    Replay runDriver() {
        const Case c = GetParam();
        headless::HeadlessOptions options;
        options.seed = 7;
        options.dataDir = dir / "driver";
        options.adFill = c.fill;
        options.screenWidth = c.width;
        options.screenHeight = c.height;
        options.openScene = "Memory game";
        // As the program does, the first round opens with the help.
        options.helpFirstTime = true;
        Replay replay;
        {
            // The inner block ends the game before its events file is read. The board lines are
            // copied out inside it, since the log goes with the game.
            headless::HeadlessGame game(options);
            auto steps = app::parseScript(kScript);
            app::ScriptPlayer script(std::get<std::vector<app::ScriptStep>>(steps));
            game.game().play(&script);
            game.start();
            // The limit of 3600 frames only stops a script that never finishes.
            for (int frame = 0; frame < 60 * 60 && !script.finished(); ++frame) game.step();
            replay.boardLines = board(game.log().texts());
        }
        replay.events = events(options.dataDir / "events.jsonl");
        return replay;
    }

    fs::path dir;
};

TEST_P(AssemblyTest, TheProgramHeadlessInAWindowAndTheDriverPlayTheSameGame) {
    Replay headless = runProgram("headless", false);
    // Checked before any comparison, as two runs that logged nothing would also be equal.
    ASSERT_EQ(headless.boardLines.size(), 2u) << "a proportion and a deal";
    EXPECT_FALSE(headless.events.empty());
    Replay window = runProgram("window", true);
    EXPECT_EQ(window.boardLines, headless.boardLines);
    EXPECT_EQ(window.events, headless.events);
    Replay driver = runDriver();
    EXPECT_EQ(driver.boardLines, headless.boardLines);
    EXPECT_EQ(driver.events, headless.events);
}

TEST(AssemblyFillTest, TheAdvertFillNeverChangesTheDeal) {
    auto deal = [](const char* fill) {
        headless::HeadlessOptions options;
        options.seed = 7;
        options.adFill = fill;
        options.openScene = "Memory game";
        headless::HeadlessGame game(options);
        game.start();
        game.stepSeconds(3);
        return board(game.log().texts());
    };
    EXPECT_EQ(deal("0.5"), deal("never"));
    EXPECT_EQ(deal("always"), deal("never"));
}

// The first two cases differ only in the advert fill, the last two only in the screen, upright
// against wide.
INSTANTIATE_TEST_SUITE_P(FillsAndSizes, AssemblyTest,
                         ::testing::Values(Case{"never", 540, 960}, Case{"0.5", 540, 960},
                                           Case{"0.5", 1280, 720}));

}  // namespace
