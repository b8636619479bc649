/*
 * Runs generateWordSearch in process with captured streams and checks its exit code, its standard
 * output and its error text. The fixture gives each test a fresh temporary folder with a six-word
 * list, generate turns one call into an Outcome, and lines splits the text so that a test can
 * index rows and words by position. The last test starts the real binary through a shell instead
 * and reads back its redirected output.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "wordsearch/unicode_text.h"
#include "wordsearch/word_grid.h"
#include "wordsearch/wordsearch_generate.h"

namespace pairs {
namespace {

struct Outcome {
    int code;
    std::string out, err;
};

// `args` holds what follows `--generate wordsearch` on the command line, so its first entry is the
// number of grids.
Outcome generate(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = generateWordSearch(args, out, err);
    return {code, out.str(), err.str()};
}

class GenerateTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/pairs-generate-XXXXXX";
        // mkdtemp overwrites the X's in place, so the name has to be a writable array and not a
        // pointer to a literal.
        ASSERT_TRUE(mkdtemp(name));
        dir = name;
        // The longest words have five letters, so a grid of side 4 is too small for this list. Ñ
        // takes two bytes in UTF-8, which makes byte counts and letter counts differ. The unnamed
        // stream closes at the end of the statement, so the file is complete before a test reads
        // it.
        std::ofstream(dir / "words.txt") << "LION TIGER ÑANDU\nZEBRA OTTER PANDA\n";
        words = (dir / "words.txt").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string words;
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // An empty line becomes an empty string, while the newline that ends the text adds no extra
    // entry: "A\n\n" gives "A" and "".
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST_F(GenerateTest, EachGridIsItsRowsThenItsWordsThenABlankLine) {
    const Outcome run = generate({"3", "--size", "7", "--words", words, "--seed", "4"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 3u * (7 + 6 + 1));
    for (int g = 0; g < 3; ++g) {
        const size_t at = g * 14;
        std::vector<std::u32string> rows;
        for (size_t r = 0; r < 7; ++r) {
            // Rows are decoded before they are measured, because a row with an Ñ has more than
            // seven bytes.
            rows.push_back(*decodeUtf8(out[at + r]));
            EXPECT_EQ(rows.back().size(), 7u) << out[at + r];
        }
        for (size_t w = 0; w < 6; ++w) {
            std::istringstream line(out[at + 7 + w]);
            std::string word;
            int r0, c0, r1, c1;
            ASSERT_TRUE(line >> word >> r0 >> c0 >> r1 >> c1) << out[at + 7 + w];
            // The word reads along the straight line between its two end cells.
            const std::u32string letters = *decodeUtf8(word);
            const int n = static_cast<int>(letters.size());
            for (int i = 0; i < n; ++i) {
                // On a straight line each coordinate changes by 0 or by n - 1 in all, so the
                // division is exact. A five-letter word from column 6 back to column 2 gives 6 +
                // (-4) * i / 4, that is 6, 5, 4, 3, 2. The formula needs at least two letters; the
                // shortest word here has four.
                const int r = r0 + (r1 - r0) * i / (n - 1), c = c0 + (c1 - c0) * i / (n - 1);
                EXPECT_EQ(rows[r][c], letters[i]) << word;
            }
        }
        EXPECT_EQ(out[at + 13], "");
    }
    // One seed, one output.
    EXPECT_EQ(generate({"3", "--size", "7", "--words", words, "--seed", "4"}).out, run.out);
}

TEST_F(GenerateTest, CountDrawsThatManyWordsAndDirectionsAreObeyed) {
    const Outcome run = generate({"1", "--size", "6", "--words", words, "--count", "2",
                                  "--directions", "right", "--seed", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 6u + 2 + 1);
    for (size_t w = 6; w < 8; ++w) {
        std::istringstream line(out[w]);
        std::string word;
        int r0, c0, r1, c1;
        ASSERT_TRUE(line >> word >> r0 >> c0 >> r1 >> c1);
        // An unchanged row with a growing column is what `right` means; a word placed backwards
        // would have c0 above c1.
        EXPECT_EQ(r0, r1);
        EXPECT_LT(c0, c1);
    }
}

TEST_F(GenerateTest, ABadArgumentIsOneLineAndExitCodeTwo) {
    // Apart from the empty list, each entry departs from a complete call in one place, such as a
    // count of 9 when the file has six words, or `--words` with no value after it.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"0", "--size", "7", "--words", words},
        {"two", "--size", "7", "--words", words},
        {"1", "--size", "1", "--words", words},
        {"1", "--words", words},
        {"1", "--size", "7"},
        {"1", "--size", "7", "--words", (dir / "none.txt").string()},
        {"1", "--size", "7", "--words", words, "--count", "9"},
        {"1", "--size", "7", "--words", words, "--directions", "sideways"},
        {"1", "--size", "7", "--words", words, "--seed", "-3"},
        {"1", "--size", "7", "--words", words, "--colour", "red"},
        {"1", "--size", "7", "--words"},
        {"1", "--size", "7", "--words", words, "--directions", ""},
    };
    for (const auto& args : bad) {
        const Outcome run = generate(args);
        EXPECT_EQ(run.code, 2) << run.err;
        EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(GenerateTest, WordsNoGridCouldHoldAreRefusedAtOnceWithTheListLoadersMessages) {
    std::ofstream(dir / "blank.txt") << "\n\n  \n\n";
    // Each word fits a side of 5 by itself, so only the total, 6 * 5 = 30 letters against 25
    // cells, can be the reason for refusal.
    std::ofstream(dir / "many.txt") << "ABCDE FGHIJ KLMNO PQRST UVWXY ZABCD\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string p = "pairs: --generate wordsearch: ";
    const std::string blank = (dir / "blank.txt").string(), many = (dir / "many.txt").string();
    const std::vector<Case> cases = {
        {{"1", "--size", "7", "--words", dir.string()},
         p + "Word list '" + dir.string() + "' cannot be read: it is a folder, not a file"},
        {{"1", "--size", "7", "--words", "/dev/zero"},
         p + "Word list '/dev/zero' cannot be read: it is not a regular file"},
        {{"1", "--size", "7", "--words", blank}, p + blank + " has no words"},
        {{"1", "--size", "5", "--words", many},
         p + "the words have 30 letters; a grid of side 5 has 25 cells"},
        {{"1", "--size", "5", "--words", many, "--count", "6"},
         p + "the words have 30 letters; a grid of side 5 has 25 cells"},
        {{"1", "--size", "4", "--words", words},
         p + "'TIGER' has 5 letters; a grid of side 4 holds at most 4"},
        {{"1", "--size", "7", "--words", words, "stray"}, p + "unexpected 'stray'"},
    };
    for (const Case& c : cases) {
        // In each case the fifth argument is the word list's path, so every entry in the table
        // needs at least five arguments.
        SCOPED_TRACE(c.args[4]);
        const Outcome run = generate(c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err, c.err + "\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(GenerateTest, LettersOfEveryScriptAreShownInCapitals) {
    std::ofstream(dir / "greek.txt") << "αβγ жук straße ıi\n";
    const Outcome run =
        generate({"1", "--size", "8", "--words", (dir / "greek.txt").string(), "--seed", "4"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The newline before and the space after tie the match to the start of a word line, since grid
    // rows have no spaces. ß stays one letter instead of growing to SS, and both the dotless and
    // the dotted i become I.
    for (const char* word : {"ΑΒΓ ", "ЖУК ", "STRAßE ", "II "})
        EXPECT_NE(run.out.find(std::string("\n") + word), std::string::npos) << word;
}

TEST_F(GenerateTest, AGridThatCannotBeMadeSaysSoAndExitsNonZero) {
    // Five words of three letters, rightwards only: room enough, yet one row each.
    std::ofstream(dir / "five.txt") << "ABC DEF GHI JKL MNO\n";
    // The 15 letters would fit in 16 cells, but a row of 4 cannot hold two of these words, and
    // they share no letters that could overlap. Five words therefore need five rows where there
    // are four.
    const Outcome run = generate({"2", "--size", "4", "--words", (dir / "five.txt").string(),
                                  "--directions", "right", "--seed", "1"});
    // Code 1 is for a grid that could not be built from acceptable arguments; bad arguments give
    // 2.
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, std::string(WordGridGenerator::kFailureMessage) + "\n");
}

TEST_F(GenerateTest, TheRealCommandRunsWithoutAWindowOrAStore) {
    // Error text goes to the same file as the output, so a stray warning would upset the count of
    // 6 + 3 + 1 lines.
    const std::string command = std::string(PAIRS_BINARY) + " --generate wordsearch 1 --size 6 " +
                                "--words " + words + " --count 3 --seed 2 > " +
                                (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir / "out.txt");
    const std::string out((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(lines(out).size(), 6u + 3 + 1) << out;
}

}  // namespace
}  // namespace pairs
