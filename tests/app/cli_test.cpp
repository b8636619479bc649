// Runs the real `pairs` program, as players and scripted checks do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
    int code;
    std::string output;
};

Result runPairs(const std::string& arguments) {
    std::string command = std::string(PAIRS_BINARY) + " " + arguments + " 2>&1";
    Result r{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class CliTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        char pattern[] = "/tmp/pairs-cli-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }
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
}

TEST_F(CliTest, ABadScriptLineStopsTheRunBeforeAnythingPlays) {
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
    r = runPairs("--headless --seconds 0.2 --data-dir " + data + " --log " +
                 (dir / "log.txt").string());
    // The log holds the last run only, as a bug report should.
    log = read(dir / "log.txt");
    EXPECT_NE(log.find("info: NumSesiones: 2\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("info: NumSesiones: 1\n"), std::string::npos) << log;
}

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
    r = runPairs("--headless --seconds 0.2 --data-dir " + data + " --log " +
                 (dir / "log2.txt").string());
    EXPECT_NE(read(dir / "log2.txt").find("info: Idioma: fr\n"), std::string::npos)
        << "the choice was kept";
}

TEST_F(CliTest, AnUnknownSceneIsRefused) {
    Result r =
        runPairs("--headless --seconds 0.1 --scene Nowhere --data-dir " + (dir / "data").string());
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find("There is no scene called Nowhere"), std::string::npos);
}

}  // namespace
