/*
 * Calls generateCommand with argument lists and string streams, and checks its return code, the
 * puzzles it prints and its error text. run gathers these in an Output, lines cuts the text into
 * puzzles, and boardOf turns a puzzle into the board whose solutions referenceCompletions counts.
 * The last test starts the built program through a shell instead and compares its output with a
 * run inside this process on the same seed.
 */
#include "sudoku/generate_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "reference_solver.h"

namespace pairs::sudoku {
namespace {

struct Output {
    int code;
    std::string out, err;
};

Output run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = generateCommand(args, out, err);
    return {code, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Reads the first 81 characters and ignores what follows, so l must hold at least that many. A dot
// becomes 0, and '7' becomes 7.
RowMajor boardOf(const std::string& l) {
    RowMajor b{};
    for (size_t i = 0; i < 81; ++i) b[i] = l[i] == '.' ? 0 : static_cast<uint8_t>(l[i] - '0');
    return b;
}

TEST(GenerateCommand, PrintsOneUniquePuzzleALineWithinTheLimit) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"40", "--seed", "3"},
             {"20", "--max-clues", "24", "--strategy", "efficient", "--seed", "4"},
             {"20", "--strategy", "simple", "--max-clues", "30"}}) {
        const Output r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<std::string> got = lines(r.out);
        ASSERT_EQ(got.size(), static_cast<size_t>(std::stoi(args[0])));
        // The limit stands at args[2] or args[4], depending on which option comes first: 24 for
        // the second list and 30 for the third. The first list names no limit, so 50 is expected
        // there.
        const int limit = args.size() > 2 && args[1] == "--max-clues"   ? std::stoi(args[2])
                          : args.size() > 4 && args[3] == "--max-clues" ? std::stoi(args[4])
                                                                        : 50;
        for (const std::string& l : got) {
            ASSERT_EQ(l.size(), 81u) << l;
            ASSERT_EQ(l.find_first_not_of(".123456789"), std::string::npos) << l;
            // Dots are the holes, so a line with 57 of them has 81 - 57 = 24 clues.
            EXPECT_LE(81 - std::count(l.begin(), l.end(), '.'), limit) << l;
            EXPECT_EQ(referenceCompletions(boardOf(l), 2), 1) << l;
        }
    }
}

TEST(GenerateCommand, ASeedGivesTheSameLinesAndNoSeedFreshOnes) {
    EXPECT_EQ(run({"5", "--seed", "77"}).out, run({"5", "--seed", "77"}).out);
    EXPECT_NE(run({"5", "--seed", "77"}).out, run({"5", "--seed", "78"}).out);
    EXPECT_NE(run({"3"}).out, run({"3"}).out);
}

TEST(GenerateCommand, ABadArgumentIsOneLineAndCodeTwo) {
    // The numbers lie just outside what is accepted: 21 and 82 clues, and a seed of 4294967296,
    // which is 2^32 and one more than 32 unsigned bits hold. "3x" must not pass as 3, and an
    // option at the end of the list lacks its value.
    for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                  {"0"},
                                                                  {"-3"},
                                                                  {"ten"},
                                                                  {"5", "--max-clues"},
                                                                  {"5", "--max-clues", "21"},
                                                                  {"5", "--max-clues", "82"},
                                                                  {"5", "--max-clues", "3x"},
                                                                  {"5", "--strategy", "automatic"},
                                                                  {"5", "--seed", "-1"},
                                                                  {"5", "--seed", "4294967296"},
                                                                  {"5", "--size", "9"}}) {
        const Output r = run(args);
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        EXPECT_EQ(r.code, 2) << shown;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << r.err;
        // Searching backwards from position 0 can match at the very start only, so this tests for
        // a prefix.
        EXPECT_EQ(r.err.rfind("pairs: ", 0), 0u) << r.err;
    }
}

// The real program, in a home of its own: no window, nothing stored.
TEST(GenerateCommand, TheProgramPrintsWithoutAWindowOrTheStore) {
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array.
    char pattern[] = "/tmp/pairs-generate-XXXXXX";
    const std::filesystem::path home = mkdtemp(pattern);
    // The data directory lies inside the home, so one look at the home shows a write to either.
    // With 2>&1 a message on the error stream lands in the output too and breaks the comparison
    // below.
    const std::string command = "env -u DISPLAY HOME=" + home.string() +
                                " XDG_DATA_HOME=" + (home / "data").string() + " " + PAIRS_BINARY +
                                " --generate sudoku 3 --seed 5 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose returns a wait status, not the exit code, so it is taken apart with the WIF macros.
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(output, run({"3", "--seed", "5"}).out);
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "nothing written under " << home;
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace pairs::sudoku
