// Runs the real `pairs` program, as players and scripted checks do.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/prefs/sqlite_pref_store.h"
#include "run_pairs.h"

namespace {

// Lets a test open the preference store directly without its messages mixing with the test's own
// output.
struct SilentLog : engine::Log {
    void write(engine::LogLevel, std::string_view) override {}
};

namespace fs = std::filesystem;

using run_pairs::expectOneLine;
using run_pairs::Result;
using run_pairs::runCommand;
using run_pairs::runPairs;

// Each test gets an empty folder of its own, removed afterwards, and passes paths inside it to the
// program, so runs never meet the player's real data or another test's.
class CliTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        char pattern[] = "/tmp/pairs-cli-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A missing file reads as an empty string. A check that some text is absent therefore proves
    // something only beside one that other text is present.
    std::string read(const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(CliTest, HelpListsTheOptions) {
    Result r = runPairs("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* flag : {"--scene", "--data-dir", "--system-language", "--seed", "--headless",
                             "--seconds", "--script", "--log", "--screenshot"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
    // The width is counted in bytes, so a character that takes several bytes in UTF-8 counts more
    // than once.
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << "fits a terminal: " << line;
}

TEST_F(CliTest, ABadScriptLineStopsTheRunBeforeAnythingPlays) {
    // The first two lines are good and the third is not. A program that read the script as it
    // played would have started the game, and written its preferences, before it met the word fly.
    std::ofstream(dir / "bug.txt") << "wait 1\ntap botonEasy\nfly away\n";
    Result r = runPairs("--headless --data-dir " + (dir / "data").string() + " --script " +
                        (dir / "bug.txt").string());
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find("bug.txt:3: unknown command 'fly'"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite")) << "nothing played";
}

TEST_F(CliTest, AHeadlessRunStartsUpAndKeepsItsDataAndLog) {
    std::string data = (dir / "data").string();
    Result r = runPairs("--headless --seconds 0.5 --system-language pt --data-dir " + data +
                        " --log " + (dir / "log.txt").string());
    ASSERT_EQ(r.code, 0) << r.output;
    std::string log = read(dir / "log.txt");
    EXPECT_NE(log.find("info: Nuevo Idioma: pt\n"), std::string::npos) << log;
    EXPECT_NE(log.find("info: NumSesiones: 1\n"), std::string::npos) << log;
    std::string events = read(dir / "data" / "events.jsonl");
    EXPECT_NE(events.find(
                  "\"name\": \"Iniciar Juego\", \"values\": {\"sesiones\": 1, \"numpartidas\": 0}"),
              std::string::npos)
        << events;
    // Same data folder and same log file as the first run: the session count must go on from 1 to
    // 2, while the log must start afresh. If the log were appended to, the line for session 1
    // would still be found.
    r = runPairs("--headless --seconds 0.2 --data-dir " + data + " --log " +
                 (dir / "log.txt").string());
    // The log holds the last run only, as a bug report should.
    log = read(dir / "log.txt");
    EXPECT_NE(log.find("info: NumSesiones: 2\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("info: NumSesiones: 1\n"), std::string::npos) << log;
}

// The script accepts the privacy text, switches the language to French and leaves the settings
// with back. The waits between steps give each screen time to open before the next tap looks for
// its button. The quit ends the run, as no --seconds is given.
TEST_F(CliTest, AScriptPlaysTheRealGameAsAPlayerWould) {
    std::ofstream(dir / "steps.txt") << "wait 0.5\n"
                                        "tap botonAceptar\n"
                                        "wait 0.5\n"
                                        "tap botonSettings\n"
                                        "wait 0.5\n"
                                        "tap botonFR\n"
                                        "wait 0.5\n"
                                        "back\n"
                                        "wait 0.5\n"
                                        "quit\n";
    std::string data = (dir / "data").string();
    Result r = runPairs("--headless --seed 5 --data-dir " + data + " --script " +
                        (dir / "steps.txt").string() + " --log " + (dir / "log.txt").string());
    ASSERT_EQ(r.code, 0) << r.output;
    std::string log = read(dir / "log.txt");
    EXPECT_NE(log.find("info: PrivacyConsent: yes\n"), std::string::npos) << log;
    std::string events = read(dir / "data" / "events.jsonl");
    for (const char* name : {"Aceptar Privacy Policy", "Ver Settings"})
        EXPECT_NE(events.find(name), std::string::npos) << name;
    // A second run on the same data folder, without a script or a language option, can know about
    // French only from what the first one stored.
    r = runPairs("--headless --seconds 0.2 --data-dir " + data + " --log " +
                 (dir / "log2.txt").string());
    EXPECT_NE(read(dir / "log2.txt").find("info: Idioma: fr\n"), std::string::npos)
        << "the choice was kept";
}

TEST_F(CliTest, AnUnknownSceneIsRefused) {
    Result r =
        runPairs("--headless --seconds 0.1 --scene Nowhere --data-dir " + (dir / "data").string());
    EXPECT_NE(r.code, 0);
    // The message must list the scenes as well as refuse the name, so that a mistyped name can be
    // put right from the terminal alone.
    EXPECT_NE(r.output.find("There is no scene called Nowhere; the scenes are \"Startup\", "),
              std::string::npos)
        << r.output;
    for (const char* scene : {"\"Inicio\"", "\"Memory game\"", "\"Sudoku\"", "\"Tic Tac Toe\""})
        EXPECT_NE(r.output.find(scene), std::string::npos) << scene;
}

TEST_F(CliTest, AScriptThatIsNotAFileStopsTheRunWithOneLine) {
    fs::create_directory(dir / "steps");
    // A folder can be opened but not read as a file, and /dev/zero never ends: a program that read
    // it to the end before judging it would hang here instead of returning 2.
    for (const std::string& script : {(dir / "steps").string(), std::string("/dev/zero")}) {
        Result r =
            runPairs("--headless --data-dir " + (dir / "data").string() + " --script " + script);
        EXPECT_EQ(r.code, 2) << script;
        expectOneLine(r, "cannot read the script " + script);
    }
}

TEST_F(CliTest, AConfigurationThatIsAFolderIsAWarningAndTheGameStarts) {
    const fs::path data = dir / "data";
    // Creates a folder with the name of the configuration file. The game must start all the same,
    // both when it finds the folder by itself in the data folder and when --config names it.
    fs::create_directories(data / "pairs.conf");
    Result r = runPairs("--headless --seconds 0.2 --data-dir " + data.string());
    EXPECT_EQ(r.code, 0) << r.output;
    expectOneLine(r,
                  "warning: Cannot read the configuration file " + (data / "pairs.conf").string());
    r = runPairs("--headless --seconds 0.2 --data-dir " + data.string() + " --config " +
                 (data / "pairs.conf").string());
    EXPECT_EQ(r.code, 0) << r.output;
    expectOneLine(r, "it is a folder");
}

TEST_F(CliTest, AnEmptyDataFolderIsRefusedRatherThanThePlayersOwn) {
    // The quotes make the shell pass an empty argument. Without them the option would simply be
    // the last word, with nothing after it, which is a different case.
    Result r = runPairs("--headless --seconds 0.1 --data-dir ''");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("--data-dir needs a value"), std::string::npos) << r.output;
}

TEST_F(CliTest, ASecondCopyOnTheSameDataFolderIsRefused) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    // The test stands in for a first copy of the game that is still running.
    const int held = open((data / "pairs.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    // An flock lock belongs to this opening of the file, so the program, which opens it anew, is
    // kept out as by another process. LOCK_NB makes the call fail at once instead of waiting if
    // the lock is already taken.
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    // The first copy's log, which a bug report will carry.
    std::ofstream(dir / "log.txt") << "info: the first copy's lines\n";
    Result r = runPairs("--headless --seconds 0.1 --data-dir " + data.string() + " --log " +
                        (dir / "log.txt").string());
    EXPECT_EQ(r.code, 2);
    // The refusal has to come before the preferences are opened and before the log is emptied,
    // which the next two checks prove: no prefs.sqlite appears, and the line written above is
    // still the log's whole content.
    expectOneLine(r, "error: Another copy of the game is using the data folder " + data.string());
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite")) << "the second copy touched nothing";
    EXPECT_EQ(read(dir / "log.txt"), "info: the first copy's lines\n");
    // Closing the descriptor gives up the lock but leaves pairs.lock on disk. The run that follows
    // must succeed, so it is the lock that counts and not the file's presence.
    close(held);
    r = runPairs("--headless --seconds 0.1 --data-dir " + data.string());
    EXPECT_EQ(r.code, 0) << r.output;
}

TEST_F(CliTest, ADataFolderNamedLikeAUriKeepsPrefsAndEventsTogether) {
    // SQLite can read a name that starts with file: as a URI, which would put the preferences in
    // saves while the events went to file:saves. The path must be relative for the name to start
    // that way, hence the cd, which changes the folder of the shell only and not of the test.
    Result r = runCommand("cd " + dir.string() + " && " + PAIRS_BINARY +
                          " --headless --seconds 0.2 --data-dir file:saves 2>&1");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "file:saves" / "prefs.sqlite"));
    EXPECT_TRUE(fs::exists(dir / "file:saves" / "events.jsonl"));
    EXPECT_FALSE(fs::exists(dir / "saves"));
}

TEST_F(CliTest, StoredValuesReachTheTerminalShortAndWithoutControlBytes) {
    const fs::path data = dir / "data";
    {
        // The block closes the store before the program opens the same database.
        SilentLog quiet;
        platform::SqlitePrefStore store(data / "prefs.sqlite", quiet);
        // Ten million letters, then an escape sequence that clears a terminal, then a zero byte.
        // The zero byte is added as a string of length one, because a literal would be taken to
        // end in front of it.
        store.setString("idioma", std::string(10'000'000, 'x') + "\x1b[2J" + std::string(1, '\0'));
    }
    Result r = runPairs("--headless --seconds 0.3 --data-dir " + data.string());
    EXPECT_EQ(r.code, 0);
    // The stored value alone has 10,000,000 bytes, so staying under 20,000 shows that it was cut
    // and not merely filtered.
    EXPECT_LT(r.output.size(), 20'000u);
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.output.find('\0'), std::string::npos);
}

TEST_F(CliTest, AGameWithoutItsAssetsStopsWithOneError) {
    const fs::path copy = dir / "pairs";
    // The program looks for its pictures in an assets folder beside its own executable, so a copy
    // placed alone in the test's folder finds none. The expected message names that place.
    fs::copy_file(PAIRS_BINARY, copy);
    Result r = runCommand(copy.string() + " --headless --seconds 0.1 --data-dir " +
                          (dir / "data").string() + " 2>&1");
    EXPECT_EQ(r.code, 2);
    expectOneLine(r, "error: No game pictures in " + (dir / "assets").string());
}

TEST_F(CliTest, SecondsMeanTheSameFramesInAWindowAndHeadless) {
    // Zero is tried too, as a run of no length is where two loops that test the time at different
    // points would differ by a frame.
    for (const char* seconds : {"0.5", "0"}) {
        SCOPED_TRACE(seconds);
        std::string lines[2];
        for (int window = 0; window < 2; ++window) {
            const fs::path log = dir / ("log" + std::to_string(window) + ".txt");
            Result r = runCommand(
                std::string(window ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " : "") +
                PAIRS_BINARY + (window ? "" : " --headless") + " --seconds " + seconds +
                " --data-dir " + (dir / "data").string() + " --log " + log.string() + " 2>&1");
            ASSERT_EQ(r.code, 0) << r.output;
            const std::string text = read(log);
            const auto at = text.find("Frame loop ended after ");
            ASSERT_NE(at, std::string::npos) << text;
            // Takes the text from the marker to the end of its line, without whatever the log puts
            // in front. If the line has no newline, the length comes out larger than the rest of
            // the text and substr stops at the end.
            lines[window] = text.substr(at, text.find('\n', at) - at);
        }
        EXPECT_EQ(lines[0], lines[1]);
    }
}

TEST_F(CliTest, StartingInTheStartUpSceneIsOneStart) {
    // Naming the start-up scene must not run the start twice. A second pass would show as session
    // 2 in the log of a single run on a new data folder.
    Result r = runPairs("--headless --seconds 1 --scene Startup --data-dir " +
                        (dir / "data").string() + " --log " + (dir / "log.txt").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string log = read(dir / "log.txt");
    EXPECT_NE(log.find("NumSesiones: 1\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("NumSesiones: 2\n"), std::string::npos);
}

TEST_F(CliTest, WithoutADisplayTheGameSaysSoInsteadOfRunningUnseen) {
    // Removes each variable that could lead SDL to a screen, including the driver choice that
    // other tests set. The data folder must not even be created, so the check has to come before
    // any set-up.
    Result r =
        runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                   std::string(PAIRS_BINARY) + " --data-dir " + (dir / "data").string() + " 2>&1");
    EXPECT_EQ(r.code, 2);
    expectOneLine(r, "no display: run it in a desktop session, or use --headless");
    EXPECT_FALSE(fs::exists(dir / "data")) << "nothing started";
}

TEST_F(CliTest, AScreenshotIsTakenWhenAScriptEndsTheRun) {
    // The run ends by the script's quit and not by --seconds, so the picture must be taken on that
    // way out as well.
    std::ofstream(dir / "steps.txt") << "wait 0.5\nquit\n";
    Result r = runCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                          std::string(PAIRS_BINARY) + " --data-dir " + (dir / "data").string() +
                          " --script " + (dir / "steps.txt").string() + " --screenshot " +
                          (dir / "shot.png").string() + " 2>&1");
    ASSERT_EQ(r.code, 0) << r.output;
    // A missing file makes file_size throw, which fails the test too. The bound of 1000 bytes
    // rules out an empty or barely begun picture.
    EXPECT_GT(fs::file_size(dir / "shot.png"), 1000u);
}

TEST_F(CliTest, AMachineWithoutSoundSaysSoOnceAndALSAsOwnLinesStayQuiet) {
    // Asks for the real ALSA driver, since the dummy one used elsewhere always opens. The error
    // stream is joined to the output because the ALSA library prints its own complaints there.
    Result r = runCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa " +
                          std::string(PAIRS_BINARY) + " --seconds 0.5 --scene 'Memory game' " +
                          "--data-dir " + (dir / "data").string() + " 2>&1");
    ASSERT_EQ(r.code, 0) << r.output;
    // On a machine with a sound device there is no warning to look for, so the rest is skipped.
    // The exit code has been checked by then in either case.
    if (r.output.find("No audio device") == std::string::npos)
        GTEST_SKIP() << "this machine has a sound device";
    expectOneLine(r, "warning: No audio device, sound is off");
    EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
}

}  // namespace
