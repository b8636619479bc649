// What someone else's files and numbers can do to a run: pipes, links, folders others can
// write, scripts that name the player's files, numbers past every counter. Each is refused
// with one line, or warned about while the game goes on; none hangs, overwrites or aborts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs/sqlite_pref_store.h"
#include "run_pairs.h"

namespace {

namespace fs = std::filesystem;
using run_pairs::expectOneLine;
using run_pairs::Result;
using run_pairs::runCommand;
using run_pairs::runPairs;

// The preference store wants a log; when a test opens it directly, its messages are of no
// interest.
struct SilentLog : engine::Log {
    void write(engine::LogLevel, std::string_view) override {}
};

// A hang is a failure, not a test that never ends.
Result runBounded(const std::string& arguments) {
    // When the 30 seconds are up, `timeout` kills the game and exits with 124, which none of the
    // tests expects. Errors are merged into the output, so one string holds all that was printed.
    return runCommand("timeout 30 " + std::string(PAIRS_BINARY) + " " + arguments + " 2>&1");
}

// `data` is the player's folder and lies inside `dir`; the files a run must not touch are put next
// to it, and everything goes with `dir` at the end.
class HostileInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // `mkdtemp` writes the final name over the Xs, so this has to be a writable array and not
        // a literal.
        char pattern[] = "/tmp/pairs-hostile-XXXXXX";
        dir = mkdtemp(pattern);
        data = dir / "data";
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string storedLanguage() {
        SilentLog quiet;
        // Opens the same file as the game, so it is called only once a run has ended.
        platform::SqlitePrefStore store(data / "prefs.sqlite", quiet);
        return store.getString("idioma");
    }
    std::string headless(const std::string& more = "") {
        // `more` comes last, so a test can repeat an option already given here.
        return "--headless --seconds 0.3 --data-dir " + data.string() + " " + more;
    }
    fs::path dir, data;
};

TEST_F(HostileInputTest, APipeInsteadOfAFileIsNeverWaitedOn) {
    const fs::path pipe = dir / "pipe";
    // Opening a pipe to read normally blocks until someone opens it to write, and here nobody
    // does.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Result r = runBounded(headless("--config " + pipe.string()));
    EXPECT_EQ(r.code, 0) << r.output;
    expectOneLine(r, "not a regular file");

    r = runBounded("--headless --data-dir " + data.string() + " --script " + pipe.string());
    // The game can do without a configuration and goes on with 0, but not without the script it
    // was told to play, so this ends with 2.
    EXPECT_EQ(r.code, 2) << r.output;
    expectOneLine(r, "cannot read the script");

    // Starts from an empty folder, since `mkfifo` fails on a name that exists and the runs above
    // may have left a store there.
    fs::remove_all(data);
    fs::create_directory(data);
    ASSERT_EQ(mkfifo((data / "pairs.conf").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((data / "prefs.sqlite").c_str(), 0600), 0);
    r = runBounded(headless());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("pairs.conf: it is not a regular file"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("prefs.sqlite is damaged (it is not a regular file); moved it"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(fs::is_regular_file(data / "prefs.sqlite")) << "a fresh store took its place";
}

TEST_F(HostileInputTest, ARandomRunWithoutATemporaryFolderStopsWithOneLine) {
    std::ofstream(dir / "a-file") << "x";
    // One path does not exist and the other is a file, so neither can hold the temporary folder a
    // random run needs.
    for (const fs::path& tmp : {dir / "none", dir / "a-file"}) {
        Result r = runCommand("TMPDIR=" + tmp.string() + " " + PAIRS_BINARY +
                              " --headless --monkey 5 2>&1");
        EXPECT_EQ(r.code, 2) << r.output;
        expectOneLine(r, "TMPDIR is " + tmp.string());
    }
}

TEST_F(HostileInputTest, TimesPastADayAreRefusedBeforeAnythingPlays) {
    // This `--seconds` follows the 0.3 the helper has already given. 1e308 still fits in a double,
    // so reading it succeeds and only the limit of 86400, which is 24 * 60 * 60, refuses it.
    Result r = runPairs(headless("--seconds 1e308"));
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("--seconds needs a number of seconds from 0 to 86400"),
              std::string::npos)
        << r.output;
    // The first line is valid and the fault is on the second. The single line of output shows that
    // the whole script is checked before its first wait plays.
    std::ofstream(dir / "steps.txt") << "wait 1\nwait 1e308\n";
    r = runBounded("--headless --data-dir " + data.string() + " --script " +
                   (dir / "steps.txt").string());
    EXPECT_EQ(r.code, 2) << r.output;
    expectOneLine(r, "steps.txt:2: wait needs a number of seconds from 0 to 86400");
}

TEST_F(HostileInputTest, AnUnwritableLogNameIsShownShortAndSafe) {
    // The name starts with the escape sequence that clears a terminal and goes on for 100,000
    // letters. The message may carry neither the escape byte nor the full length.
    const std::string name = (dir / "none" / ("\x1b[2J" + std::string(100'000, 'x'))).string();
    Result r = runPairs(headless("--log '" + name + "'"));
    EXPECT_EQ(r.code, 0) << r.output.substr(0, 300);
    EXPECT_NE(r.output.find("cannot write the log file"), std::string::npos);
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
    EXPECT_LT(r.output.size(), 1000u);
}

TEST_F(HostileInputTest, AConfigurationOfThousandsOfBadLinesIsAFewWarnings) {
    std::ofstream conf(data / "pairs.conf");
    for (int i = 0; i < 10'000; ++i) conf << "x\n";
    // Closed by hand so that the buffered lines are on disk before the game reads them.
    conf.close();
    Result r = runPairs(headless());
    EXPECT_EQ(r.code, 0) << r.output;
    // Ten bad lines get a warning each and one more line counts the rest: 10,000 - 10 = 9,990, so
    // 11 lines in all.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 11) << r.output;
    EXPECT_NE(r.output.find("pairs.conf: 9990 more bad lines ignored"), std::string::npos)
        << r.output;
}

TEST_F(HostileInputTest, ADataFolderThatIsAFileIsABadArgument) {
    std::ofstream(dir / "file") << "x";
    Result r = runPairs("--headless --seconds 0.1 --data-dir " + (dir / "file").string());
    EXPECT_EQ(r.code, 2) << r.output;
    expectOneLine(r, (dir / "file").string() + " is a file, not a folder");
}

TEST_F(HostileInputTest, ADataFolderOthersCanChangeIsRefused) {
    // Set with `chmod` because the umask would take bits away from a mode given at creation.
    ASSERT_EQ(chmod(data.c_str(), 0777), 0);
    Result r = runPairs(headless());
    EXPECT_EQ(r.code, 2) << r.output;
    expectOneLine(r, "can be written by every user");
    // The refusal has to come before the store is created, not after.
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite"));
    // Back to a private mode, so that in the next run the owner is the only thing left to object
    // to.
    ASSERT_EQ(chmod(data.c_str(), 0700), 0);
    // Only root may give a folder away, so other users skip this half.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(data.c_str(), 65534, 65534), 0);
        r = runPairs(headless());
        EXPECT_EQ(r.code, 2) << r.output;
        expectOneLine(r, "belongs to another user");
    }
}

TEST_F(HostileInputTest, LinksInTheDataFolderAreNotFollowed) {
    std::ofstream(dir / "victim") << "precious\n";
    fs::create_symlink(dir / "victim", data / "events.jsonl");
    Result r = runPairs(headless());
    EXPECT_EQ(r.code, 0) << r.output;
    // The event log is not essential: the run succeeds, but nothing may be written through the
    // link.
    EXPECT_EQ(read(dir / "victim"), "precious\n");
    fs::remove(data / "events.jsonl");
    // The run above can leave its own lock file, and a link cannot be made over an existing name.
    fs::remove(data / "pairs.lock");

    // The link's target does not exist, so opening it to create the lock would make a file outside
    // the data folder. Unlike the event log, the lock is needed, and the run is refused.
    fs::create_symlink(dir / "made-by-the-link", data / "pairs.lock");
    r = runPairs(headless());
    EXPECT_EQ(r.code, 2) << r.output;
    expectOneLine(r, "pairs.lock is a link");
    EXPECT_FALSE(fs::exists(dir / "made-by-the-link"));
}

TEST_F(HostileInputTest, AStoredLanguageOutsideTheSixIsTheDefaultOne) {
    // The last value is 1 << 20 letters, a full megabyte, to show that length does no harm either.
    for (const std::string& stored :
         {std::string("xx"), std::string(), std::string(1 << 20, 'q')}) {
        SCOPED_TRACE(stored.substr(0, 8));
        {
            SilentLog quiet;
            // The block closes this store before the game opens the same file.
            platform::SqlitePrefStore store(data / "prefs.sqlite", quiet);
            store.setString("idioma", stored);
            store.setString("privacyconsent", "yes");
        }
        Result r = runPairs(headless("--system-language de --log " + (dir / "log.txt").string()));
        EXPECT_EQ(r.code, 0) << r.output.substr(0, 500);
        // Far less than the megabyte stored, so the bad value cannot have been echoed whole.
        EXPECT_LT(r.output.size(), 500u);
        const std::string log = read(dir / "log.txt");
        EXPECT_EQ(log.find("Missing picture"), std::string::npos) << log.substr(0, 2000);
        // The system language given above replaces the bad value in the store as well, not just
        // for this run.
        EXPECT_EQ(storedLanguage(), "de");
    }
}

// Scripts travel in bug reports: replaying one must not reach the player's own files.
class ScriptFilesTest : public HostileInputTest {
protected:
    void SetUp() override {
        // The base class creates `dir`, which the line below builds on.
        HostileInputTest::SetUp();
        report = dir / "report";
        fs::create_directories(report);
    }
    Result replay(const std::string& steps, const std::string& more = "",
                  const std::string& env = "") {
        // The unnamed stream closes at the end of this statement, so the script is complete before
        // the command starts. The run moves into the report folder, so relative paths in the steps
        // start there. `env` stands before `timeout`, and the game inherits it.
        std::ofstream(report / "steps.txt") << steps;
        return runCommand("cd " + report.string() + " && " + env + " timeout 60 " + PAIRS_BINARY +
                          " --data-dir " + data.string() + " --script steps.txt " + more + " 2>&1");
    }
    fs::path report;
};

TEST_F(ScriptFilesTest, AScreenshotOutsideTheScriptsFolderIsRefused) {
    // One path climbs out of the folder, one is absolute but close by, and one is absolute and
    // elsewhere.
    for (const std::string& shot :
         {std::string("../outside.png"), (dir / "outside.png").string(), std::string("/etc/x")}) {
        SCOPED_TRACE(shot);
        Result r = replay("wait 0.1\nscreenshot " + shot + "\nquit\n", "--headless");
        EXPECT_EQ(r.code, 2) << r.output;
        expectOneLine(r, "steps.txt: line 2: the screenshot " + shot + " lies outside");
    }
    // Read as text, up/outside.png stays inside the folder; only following the link shows that it
    // leads to the parent.
    fs::create_directory_symlink(dir, report / "up");
    Result r = replay("screenshot up/outside.png\n", "--headless");
    EXPECT_EQ(r.code, 2) << "a link out of the folder is outside too: " << r.output;

    r = replay("screenshot ../outside.png\nquit\n", "--headless --allow-any-path");
    EXPECT_EQ(r.code, 0) << r.output;
    r = replay("screenshot shots/inside.png\nquit\n", "--headless");
    EXPECT_EQ(r.code, 0) << r.output;
}

TEST_F(ScriptFilesTest, AScreenshotNeverReplacesAFileTheRunDidNotMake) {
    std::ofstream(report / "old.png") << "the player's own file\n";
    // Runs with an offscreen window instead of `--headless`, so that real pictures are taken.
    Result r = replay(
        "wait 0.2\nscreenshot old.png\nscreenshot new.png\nwait 0.1\n"
        "screenshot new.png\nquit\n",
        "", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    // Refusals before the script plays end with 2. This one is met while it plays, so the
    // remaining steps still run and the code is 1.
    EXPECT_EQ(r.code, 1) << r.output;
    expectOneLine(r, "screenshot old.png not taken: the file already exists");
    EXPECT_EQ(read(report / "old.png"), "the player's own file\n");
    // A PNG file begins with one non-letter byte followed by the letters PNG, hence the offset of
    // 1.
    EXPECT_EQ(read(report / "new.png").substr(1, 3), "PNG") << "the run's own file, twice";
}

}  // namespace
