/*
 * Holds the word lists and level tables of six languages to what the grid generator needs. Spelt
 * words are folded with gridLetters before they are judged, because length, duplicates and hidden
 * words depend on the letters laid and not on the spelling. The tests build on each other: first
 * folding, then the shape of the tables, then the contents of the lists, and last the laying of
 * real levels. Text lists are read from the test assets folder, while the fixed category carries
 * its words inside its levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/asset_folder.h"
#include "wordsearch/unicode_text.h"
#include "wordsearch/word_alphabet.h"
#include "wordsearch/word_categories.h"
#include "wordsearch/word_grid.h"
#include "wordsearch/word_list.h"

namespace pairs {
namespace {

const char* const kLanguages[] = {"en", "es", "fr", "de", "it", "pt"};

// Longest word a text list may offer for a grid of this side. With the flag off one cell of the
// side stays free, so side 6 takes five letters. Fixed lists are held to the full side instead.
int32_t maxLength(int32_t size) {
    return kWordsAsLongAsTheGrid ? size : size - 1;
}

std::string shown(const std::u32string& word) {
    return encodeUtf8(word);
}

// Letters the word takes in a grid: FUẞBALL takes eight.
int32_t laidLength(const std::u32string& word, const std::u32string& alphabet) {
    return static_cast<int32_t>(gridLetters(word, alphabet).size());
}

std::u32string reversed(std::u32string word) {
    std::reverse(word.begin(), word.end());
    return word;
}

// Words a player will see in one grid: each laid in the language's letters, none twice,
// none hidden inside another one forwards or backwards (where a player would find it and see
// it refused).
void expectPlayable(const std::vector<std::u32string>& spelt, const std::u32string& alphabet) {
    std::vector<std::u32string> words;
    // Folding comes first because two spellings can lay the same letters: CAMIÓN and CAMION would
    // both be CAMION in a Spanish grid.
    for (const std::u32string& w : spelt) words.push_back(gridLetters(w, alphabet));
    std::set<std::u32string> seen;
    for (const std::u32string& w : words) {
        EXPECT_TRUE(seen.insert(w).second) << "twice: " << shown(w);
        EXPECT_GE(w.size(), 3u) << shown(w);
        for (char32_t c : w)
            EXPECT_NE(alphabet.find(c), std::u32string::npos)
                << "letter " << encodeUtf8(c) << " in " << shown(w);
        // Both orders of a pair come up, so the shorter word is tried inside the longer one
        // whichever is listed first. Equal words are skipped, as the set above has reported them.
        for (const std::u32string& other : words)
            if (other != w) {
                EXPECT_EQ(other.find(w), std::u32string::npos)
                    << shown(w) << " in " << shown(other);
                // RAT beside TAR fails here: TAR reversed is RAT, which a player could trace from
                // the wrong end.
                EXPECT_EQ(other.find(reversed(w)), std::u32string::npos)
                    << shown(w) << " backwards in " << shown(other);
            }
    }
}

TEST(WordCategories, AGridHoldsTheFoldedLettersOfAWord) {
    struct Case {
        const char* language;
        std::u32string spelt;
        std::u32string laid;
    };
    // The same mark can fold in one language and stay in another: Ü becomes U in CIGÜEÑA but
    // remains in GRÜN. Hyphens, spaces and apostrophes take no cell.
    const Case cases[] = {
        {"pt", U"MAÇÃ", U"MACA"},
        {"pt", U"GUARDA-CHUVA", U"GUARDACHUVA"},
        {"pt", U"PÊSSEGO", U"PESSEGO"},
        {"pt", U"ÔNIBUS", U"ONIBUS"},
        {"pt", U"CONSTELAÇÃO", U"CONSTELACAO"},
        {"fr", U"forêt", U"FORET"},
        {"fr", U"ŒUF", U"OEUF"},
        {"fr", U"ARC-EN-CIEL", U"ARCENCIEL"},
        {"fr", U"CANOË", U"CANOE"},
        {"fr", U"ASTÉROÏDE", U"ASTEROIDE"},
        {"fr", U"ÎLE", U"ILE"},
        {"es", U"ESPAÑA", U"ESPAÑA"},
        {"es", U"CAMIÓN", U"CAMION"},
        {"es", U"CIGÜEÑA", U"CIGUEÑA"},
        {"de", U"GRÜN", U"GRÜN"},
        {"de", U"STRAßE", U"STRASSE"},
        {"de", U"FUẞBALL", U"FUSSBALL"},
        {"de", U"U-BAHN", U"UBAHN"},
        {"it", U"CAFFÈ", U"CAFFE"},
        {"it", U"GRAVITÀ", U"GRAVITA"},
        {"it", U"TIRAMISÙ", U"TIRAMISU"},
        {"en", U"ROCK 'N' ROLL", U"ROCKNROLL"},
        {"en", U"O’CLOCK", U"OCLOCK"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeUtf8(gridLetters(c.spelt, alphabetFor(c.language))), encodeUtf8(c.laid))
            << c.language << " " << encodeUtf8(c.spelt);
}

TEST(WordCategories, EveryLanguageHasEightTextCategoriesAndAFixedOne) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        const std::vector<category> all = wordCategories(language);
        // Stops the test on a wrong count, because the checks below index the table and call
        // back() on it.
        ASSERT_EQ(all.size(), 9u);
        std::set<std::string> names;
        for (const category& c : all) {
            EXPECT_FALSE(c.name.empty());
            EXPECT_TRUE(names.insert(c.name).second) << c.name;
            ASSERT_GE(c.wordPuzzles.size(), 5u);
            EXPECT_EQ(c.wordPuzzles.front().size, 6);
            EXPECT_GE(c.wordPuzzles.back().size, 12);
            // Strictly rising sizes let the next test take back() as the widest grid.
            for (size_t i = 1; i < c.wordPuzzles.size(); ++i)
                EXPECT_GT(c.wordPuzzles[i].size, c.wordPuzzles[i - 1].size) << c.name;
        }
        for (size_t i = 0; i + 1 < all.size(); ++i) EXPECT_FALSE(all[i].words.empty());
        EXPECT_TRUE(all.back().words.empty());
    }
    EXPECT_EQ(wordCategories("xx")[0].name, "Animals");
}

TEST(WordCategories, TextListsArePlayableAtEveryLevel) {
    engine::AssetFolder assets(PAIRS_TEST_ASSETS_DIR);
    for (const char* language : kLanguages) {
        const std::u32string alphabet = alphabetFor(language);
        // Keyed by the spelling and shared by the categories of one language; emplace keeps the
        // first entry, so a repeat can name the category that had the word before.
        std::map<std::u32string, std::string> inCategory;
        for (const category& c : wordCategories(language)) {
            if (c.words.empty()) continue;
            SCOPED_TRACE(c.words);
            const WordList list = readWordList(c.words, assets.text(c.words));
            ASSERT_EQ(list.problem, "");
            EXPECT_GE(list.words.size(), 60u);
            expectPlayable(list.words, alphabet);
            const int32_t longest = maxLength(c.wordPuzzles.back().size);
            for (const std::u32string& w : list.words) {
                EXPECT_LE(laidLength(w, alphabet), longest) << shown(w);
                const auto [at, fresh] = inCategory.emplace(w, c.name);
                EXPECT_TRUE(fresh) << shown(w) << " also in " << at->second;
            }
            // Twice as many words as a level takes, so levels differ from one game to the next.
            for (const wordPuzzle& p : c.wordPuzzles) {
                // Counts laid letters, not spelt ones. A level of 4 words needs 8 that fit, and
                // the smallest grid admits the fewest.
                const auto fit = std::count_if(list.words.begin(), list.words.end(), [&](auto& w) {
                    return laidLength(w, alphabet) <= maxLength(p.size);
                });
                EXPECT_GE(fit, 2 * p.numberOfWords) << "size " << p.size;
            }
        }
    }
}

TEST(WordCategories, FixedListsFitTheirGrids) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        const category fixed = wordCategories(language).back();
        for (const wordPuzzle& p : fixed.wordPuzzles) {
            SCOPED_TRACE(p.size);
            EXPECT_GE(p.words.size(), 4u);
            expectPlayable(p.words, alphabetFor(language));
            for (const std::u32string& w : p.words)
                EXPECT_LE(laidLength(w, alphabetFor(language)), p.size) << shown(w);
        }
    }
}

TEST(WordCategories, EveryLevelGeneratesInAllEightDirections) {
    engine::AssetFolder assets(PAIRS_TEST_ASSETS_DIR);
    for (const char* language : kLanguages)
        for (const category& c : wordCategories(language)) {
            const std::vector<std::u32string> pool =
                c.words.empty() ? std::vector<std::u32string>{}
                                : readWordList(c.words, assets.text(c.words)).words;
            for (const wordPuzzle& p : c.wordPuzzles)
                for (uint32_t seed = 1; seed <= 3; ++seed) {
                    SCOPED_TRACE(c.name + " size " + std::to_string(p.size) + " seed " +
                                 std::to_string(seed));
                    // One source of numbers serves both the draw and the laying, so the seed in a
                    // failure trace repeats the whole level.
                    engine::SeededRandom random(seed);
                    WordGridGenerator g(random);
                    g.size = p.size;
                    g.alphabet = alphabetFor(language);
                    g.enabledDirections.fill(true);
                    g.triesBeforeResetting = 50;
                    if (c.words.empty()) {
                        g.words = p.words;
                    } else {
                        // g.alphabet must be set by now: drawWords measures words in the letters
                        // it lays.
                        auto drawn =
                            drawWords(pool, p.numberOfWords, maxLength(p.size), random, g.alphabet);
                        ASSERT_TRUE(drawn);
                        g.words = *drawn;
                    }
                    // Folded after the draw, so the generator places grid letters such as FUSSBALL
                    // and not the spelling.
                    for (std::u32string& w : g.words) w = gridLetters(w, g.alphabet);
                    ASSERT_TRUE(g.generate());
                    // A level also has to succeed with fewer than 50 fresh starts, so one that
                    // only just fits fails too.
                    EXPECT_LT(g.resetCount, 50);
                }
        }
}

}  // namespace
}  // namespace pairs
