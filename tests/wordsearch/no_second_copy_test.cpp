/*
 * Lays a hundred thousand grids from the game's own word categories and searches each one for its
 * listed words by brute force. The levels of six languages are collected first, with fixed words
 * or a pool read from the built word files. The generator then takes the levels in turn, and each
 * word it placed must be readable on exactly one line, the one the generator recorded. Grids that
 * cannot be made are counted apart and must stay rare.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/engine/services.h"
#include "wordsearch/unicode_text.h"
#include "wordsearch/word_alphabet.h"
#include "wordsearch/word_categories.h"
#include "wordsearch/word_grid.h"
#include "wordsearch/word_list.h"

namespace pairs {
namespace {

// Every line of the grid that reads `word`, as its pair of end cells (either order is one line).
std::set<std::pair<int32_t, int32_t>> linesReading(const std::u32string& grid, int32_t size,
                                                   const std::u32string& word) {
    std::set<std::pair<int32_t, int32_t>> found;
    const int32_t n = static_cast<int32_t>(word.size());
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    // No direction: it would read the same cell again and again.
                    if (dx == 0 && dy == 0) continue;
                    int32_t j = 0;
                    for (; j < n; ++j) {
                        const int32_t cx = x + dx * j, cy = y + dy * j;
                        // The bounds are tested before the grid is read, since a line may run off
                        // any edge. Leaving early keeps j below n, which marks the line as no
                        // match.
                        if (cx < 0 || cy < 0 || cx >= size || cy >= size ||
                            grid[cy * size + cx] != word[j])
                            break;
                    }
                    if (j < n) continue;
                    const int32_t a = y * size + x;
                    const int32_t b = (y + dy * (n - 1)) * size + x + dx * (n - 1);
                    // Ordering the ends makes both ways of reading one entry. A palindrome from 12
                    // to 15 is also read from 15 to 12, and would otherwise count as its own copy.
                    found.insert({std::min(a, b), std::max(a, b)});
                }
    return found;
}

// Keeps a missing file apart from an empty one: nullopt for the first, an empty string for the
// second.
std::optional<std::string> builtText(const std::string& name) {
    std::ifstream in(std::string(PAIRS_TEST_ASSETS_DIR) + "/texts/" + name + ".txt",
                     std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The levels the game deals, in every language, round and round: no listed word can be read
// anywhere but on its own line, be the copy made of fillers or of other words' letters.
TEST(NoSecondCopy, NoListedWordReadsTwiceInAHundredThousandGrids) {
    // The pool is null for a level with fixed words. Otherwise it points into the list of pools,
    // which must outlive the levels.
    struct Level {
        int32_t size;
        std::vector<std::u32string> fixed;
        int32_t count;
        const std::vector<std::u32string>* pool;
        std::u32string alphabet;
    };
    std::vector<std::vector<std::u32string>> pools;
    // The levels keep pointers to elements of this vector, so it must never reallocate. The
    // reserve has to cover the number of categories with a word file, over all the languages
    // together.
    pools.reserve(64);
    std::vector<Level> levels;
    for (const char* code : {"en", "es", "fr", "de", "it", "pt"}) {
        for (const category& c : wordCategories(code)) {
            const std::vector<std::u32string>* pool = nullptr;
            if (!c.words.empty()) {
                WordList list = readWordList(c.words, builtText(c.words));
                ASSERT_EQ(list.problem, "");
                pools.push_back(std::move(list.words));
                pool = &pools.back();
            }
            for (const wordPuzzle& p : c.wordPuzzles)
                levels.push_back({p.size, p.words, p.numberOfWords, pool, alphabetFor(code)});
        }
    }
    // A fixed seed repeats the same run, so the grid number in a failure message can be found
    // again.
    engine::SeededRandom random(2024);
    WordGridGenerator g(random);
    g.enabledDirections.fill(true);
    g.triesBeforeResetting = 100;
    constexpr int kGrids = 100'000;
    int made = 0, copies = 0, failed = 0;
    for (int n = 0; n < kGrids; ++n) {
        const Level& level = levels[static_cast<size_t>(n) % levels.size()];
        g.size = level.size;
        g.alphabet = level.alphabet;
        // Words may be as long as the grid or one letter shorter, depending on the constant. If no
        // words can be drawn the list is left empty, and the grid counts as failed below.
        g.words = level.pool ? drawWords(*level.pool, level.count,
                                         kWordsAsLongAsTheGrid ? level.size : level.size - 1,
                                         random, level.alphabet)
                                   .value_or(std::vector<std::u32string>{})
                             : level.fixed;
        // As the game lays them: in the letters the language folds them to.
        for (std::u32string& w : g.words) w = gridLetters(w, level.alphabet);
        // One generator serves the whole run, so the words placed in the last grid and its count
        // of resets are cleared before the next.
        g.allWordData.clear();
        g.resetCount = 0;
        if (g.words.empty() || !g.generate()) {
            ++failed;
            continue;
        }
        ++made;
        std::u32string grid;
        // The grid and the word are both put in upper case, so a difference of case cannot hide a
        // copy.
        for (const characterCell& c : g.characters) grid += upperCase(c.character);
        for (const wordData& w : g.allWordData) {
            const auto lines = linesReading(grid, g.size, upperCase(w.word));
            const std::pair<int32_t, int32_t> own{std::min(w.startPosition, w.endPosition),
                                                  std::max(w.startPosition, w.endPosition)};
            // A second line fails, and so does a single line in the wrong place or none at all;
            // each of these is counted as a copy.
            const bool once = lines.size() == 1 && *lines.begin() == own;
            if (!once) {
                ++copies;
                // Only the first three are reported one by one, to keep the output readable. The
                // total is checked at the end.
                if (copies <= 3) ADD_FAILURE() << "grid " << n << ": " << encodeUtf8(w.word);
            }
        }
    }
    EXPECT_EQ(copies, 0);
    // A level that cannot be laid at all draws other words in the game; here it is counted.
    EXPECT_LT(failed, kGrids / 1000) << failed << " of " << kGrids << " grids failed";
    std::cout << made << " grids made, " << failed << " failed, " << copies << " copies\n";
}

}  // namespace
}  // namespace pairs
