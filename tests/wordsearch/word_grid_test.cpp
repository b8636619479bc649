/*
 * Pins how the generator lays words: where a word may run, how crossings and failed attempts treat
 * the cells, which random draws are made in which order, and that fillers spell no second copy of
 * a listed word. Cells form one flat array, row by row, and a direction is a step added to the
 * cell number. makeGenerator prepares a blank grid; a test then runs generate(), or sets letters
 * with put and calls a single inner step. Seeded numbers cover many grids, while ScriptedRandom
 * fixes the draws and records their ranges.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scripted_random.h"
#include "wordsearch/word_grid.h"

namespace pairs {
namespace {

using Calls = std::vector<std::pair<int32_t, int32_t>>;

// Direction values serve as indexes into the flags; directions not listed stay false.
std::array<bool, 8> only(std::initializer_list<Direction> directions) {
    std::array<bool, 8> enabled{};
    for (Direction d : directions) enabled[d] = true;
    return enabled;
}

const std::array<bool, 8> kAllDirections = {true, true, true, true, true, true, true, true};

// Returns a generator that is also ready for tests calling its inner steps without generate(). It
// draws from `random` after this function has returned, so the caller's object must outlive it.
WordGridGenerator makeGenerator(engine::Random& random, int32_t size,
                                std::vector<std::u32string> words, std::array<bool, 8> enabled,
                                int32_t tries = 50) {
    WordGridGenerator g(random);
    g.size = size;
    g.words = std::move(words);
    g.enabledDirections = enabled;
    g.triesBeforeResetting = tries;
    // The step values and the blank cells depend on the side, so size is set first. Tests that go
    // straight to validDirection or readsTwice need both in place.
    g.possibleDirections = WordGridGenerator::directionValues(size);
    g.resetCharacters();
    return g;
}

// The letters of the cells from `start` to `end`, in that order.
std::u32string readLine(const WordGridGenerator& g, int32_t start, int32_t end, int32_t length) {
    std::u32string out;
    // Recovers the direction from the two ends: 7 to 22 with four letters gives 15 / 3 = 5, one
    // row down on side 5. A single letter has no direction and would divide by zero.
    const int32_t step = length > 1 ? (end - start) / (length - 1) : 0;
    for (int32_t i = 0; i < length; ++i) out += g.characters[start + step * i].character;
    return out;
}

// Blank cells hold zero and show as a dot, so a cell's number is also its index in the string.
std::u32string gridLetters(const WordGridGenerator& g) {
    std::u32string out;
    for (const characterCell& c : g.characters) out += c.character ? c.character : U'.';
    return out;
}

// Writes letters behind the generator's back: allWordData learns nothing of them. The caller picks
// cells that stay inside the grid.
void put(WordGridGenerator& g, int32_t cell, std::u32string_view letters, int32_t step = 1) {
    for (size_t i = 0; i < letters.size(); ++i)
        g.characters[cell + step * static_cast<int32_t>(i)].character = letters[i];
}

TEST(WordGrid, DirectionValuesForSideTen) {
    // Clockwise from straight up. A row changes the cell number by 10 and a column by 1, so
    // up-right is -10 + 1 = -9; the opposite direction lies four places on.
    EXPECT_EQ(WordGridGenerator::directionValues(10),
              (std::array<int32_t, 8>{-10, -9, 1, 11, 10, 9, -1, -11}));
}

TEST(WordGrid, CellsAreNumberedRowByRow) {
    engine::SeededRandom random(1);
    WordGridGenerator g = makeGenerator(random, 3, {}, kAllDirections);
    ASSERT_EQ(g.characters.size(), 9u);
    // Cell 5 is 1 * 3 + 2: row 1, column 2.
    EXPECT_EQ(g.characters[5].x, 2);
    EXPECT_EQ(g.characters[5].y, 1);
}

TEST(WordGrid, AWordAsLongAsTheSideRunsRightOnlyFromColumnZero) {
    // Forty seeds vary the random numbers, so a start in a later column would show up if one were
    // accepted.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::SeededRandom random(seed);
        WordGridGenerator g = makeGenerator(random, 5, {U"TIGER"}, only({kRight}));
        ASSERT_TRUE(g.generate());
        const wordData& w = g.allWordData[0];
        EXPECT_EQ(w.startPosition % 5, 0);
        EXPECT_EQ(w.endPosition, w.startPosition + 4);
        EXPECT_EQ(readLine(g, w.startPosition, w.endPosition, 5), U"TIGER");
    }
}

TEST(WordGrid, AStartThatWouldWrapFailsAndLeavesNoLetter) {
    engine::SeededRandom random(1);
    WordGridGenerator g = makeGenerator(random, 5, {U"TIGER"}, only({kRight}));
    // Cell 2 is column 2: the fourth letter would wrap onto the next row.
    EXPECT_FALSE(g.validDirection(U"TIGER", true, {}, {}, 2, 0, 0));
    EXPECT_EQ(gridLetters(g), std::u32string(25, U'.'));
}

TEST(WordGrid, BackwardsIsTheOppositeDirection) {
    engine::SeededRandom random(3);
    WordGridGenerator g = makeGenerator(random, 5, {U"TIGER"}, only({kLeft}));
    ASSERT_TRUE(g.generate());
    const wordData& w = g.allWordData[0];
    // Five letters going left need the last column as their start.
    EXPECT_EQ(w.startPosition % 5, 4);
    EXPECT_EQ(w.endPosition, w.startPosition - 4);
}

TEST(WordGrid, ACrossingWordSharesTheCellOfItsLetter) {
    engine::SeededRandom random(1);
    WordGridGenerator g = makeGenerator(random, 5, {U"CAT", U"STOP"}, only({kDown}));
    put(g, 10, U"CAT");  // row 2
    // T is letter 1 of STOP: S goes one row above the crossing, O and P below it.
    ASSERT_TRUE(g.addedWordUsingCorrespondingCharacter(U"STOP", 1));
    // T lies on cell 12 and one row is 5 cells, so S is on 12 - 5 = 7 and P on 12 + 2 * 5 = 22.
    EXPECT_EQ(g.allWordData[1].startPosition, 7);
    EXPECT_EQ(g.allWordData[1].endPosition, 22);
    EXPECT_EQ(gridLetters(g), U".......S..CAT....O....P..");
}

TEST(WordGrid, AContainedWordMayLieOverTheLongerOne) {
    engine::SeededRandom random(5);
    WordGridGenerator g = makeGenerator(random, 6, {U"CATS", U"CAT"}, only({kRight}));
    ASSERT_TRUE(g.generate());
    // Whichever shared letter makes the crossing, running right puts CAT's C on the C of CATS, so
    // both start on the same cell.
    EXPECT_EQ(g.allWordData[1].startPosition, g.allWordData[0].startPosition);
    EXPECT_EQ(g.allWordData[1].endPosition, g.allWordData[0].startPosition + 2);
}

TEST(WordGrid, AFailedAttemptPutsBackExactlyWhatWasThere) {
    engine::SeededRandom random(1);
    WordGridGenerator g = makeGenerator(random, 4, {U"ABZ"}, only({kRight, kDownRight, kDown}));
    // Right meets Y after two shared letters; down-right meets X; down writes B then meets Q.
    put(g, 0, U"ABY");
    put(g, 5, U"X");
    put(g, 8, U"Q");
    // The blank that down fills with B is cell 4, and it must be blank again. A on cell 0 and B on
    // cell 1 were there before and have to survive, so clearing the whole path would fail this
    // test.
    const std::u32string before = gridLetters(g);
    EXPECT_FALSE(g.validDirection(U"ABZ", true, {}, {}, 0, 0, 0));
    EXPECT_EQ(gridLetters(g), before);
}

TEST(WordGrid, SideTwoCannotHoldAHorizontalWord) {
    engine::SeededRandom random(1);
    // AB is no longer than the side, yet no horizontal placement is accepted. On side 2 the steps
    // for right and down-left are both 1, so the step alone does not tell them apart.
    WordGridGenerator g = makeGenerator(random, 2, {U"AB"}, only({kRight, kLeft}), 3);
    EXPECT_FALSE(g.generate());
    // Failure comes after a fixed number of resets, so an impossible list ends instead of looping.
    EXPECT_EQ(g.resetCount, WordGridGenerator::kMaxResets);
    EXPECT_STREQ(WordGridGenerator::kFailureMessage,
                 "Could not create puzzle, please allow more directions, add shorter words, "
                 "increase grid size or use less words");
}

TEST(WordGrid, WordsThatCannotFitFailEveryPass) {
    const std::vector<std::pair<std::vector<std::u32string>, std::array<bool, 8>>> cases = {
        {{U"ELEPHANT"}, kAllDirections},  // longer than the side
        {{U""}, kAllDirections},          // no letters to lay
        {{U"OWL"}, {}},                   // no direction enabled
    };
    for (const auto& [words, enabled] : cases) {
        engine::SeededRandom random(2);
        // Two tries before a reset keep the failing passes short.
        WordGridGenerator g = makeGenerator(random, 5, words, enabled, 2);
        EXPECT_FALSE(g.generate());
        EXPECT_EQ(g.resetCount, WordGridGenerator::kMaxResets);
    }
}

TEST(WordGrid, ASeedLaysTheGridItAlwaysLaid) {
    // Saved levels and shared seeds rely on it: a faster generator must lay the same grid.
    engine::SeededRandom random(7);
    WordGridGenerator g = makeGenerator(random, 6, {U"TIGER", U"LION", U"BEAR", U"WOLF", U"ZEBRA"},
                                        kAllDirections, 100);
    ASSERT_TRUE(g.generate());
    EXPECT_EQ(gridLetters(g), U"YFTMJJHLIONZVOGBELTWEBYIEARODHRACLOJ");
    // Start and end per word, in list order. On side 6, 2 to 26 is TIGER going down in steps of 6,
    // and 15 to 30 is BEAR going down-left in steps of 5; they share the E on cell 20.
    const std::vector<std::pair<int32_t, int32_t>> ends = {
        {2, 26}, {7, 10}, {15, 30}, {19, 1}, {11, 31}};
    for (size_t w = 0; w < ends.size(); ++w) {
        EXPECT_EQ(g.allWordData[w].startPosition, ends[w].first) << w;
        EXPECT_EQ(g.allWordData[w].endPosition, ends[w].second) << w;
    }
}

TEST(WordGrid, DrawsInTheOrderOfTheRules) {
    // AB: no crossing in an empty grid, so a random start (0 of 9) and a shuffle of the one
    // direction. BC: crosses at B, one shuffle, no start drawn. Then one draw per free cell.
    ScriptedRandom random({0, 0, 0}, 25);
    WordGridGenerator g = makeGenerator(random, 3, {U"AB", U"BC"}, only({kRight}));
    ASSERT_TRUE(g.generate());
    Calls expected = {{0, 9}, {0, 1}, {0, 1}};
    // Nine cells less A, B and C leave six fillers; the fallback 25 picks Z from the 26 letters.
    for (int i = 0; i < 6; ++i) expected.emplace_back(0, 26);
    EXPECT_EQ(random.calls, expected);
    EXPECT_EQ(gridLetters(g), U"ABCZZZZZZ");
    EXPECT_EQ(g.allWordData[0].startPosition, 0);
    EXPECT_EQ(g.allWordData[0].endPosition, 1);
    EXPECT_EQ(g.allWordData[1].startPosition, 1);
    EXPECT_EQ(g.allWordData[1].endPosition, 2);
}

TEST(WordGrid, AFullGridDrawsNoFiller) {
    // BD shares no letter with AC, so it draws a start of its own: the 1 puts B on cell 1. The
    // four laid letters fill the grid, and no draw over the alphabet follows.
    ScriptedRandom random({0, 0, 1, 0});
    WordGridGenerator g = makeGenerator(random, 2, {U"AC", U"BD"}, only({kDown}));
    ASSERT_TRUE(g.generate());
    EXPECT_EQ(random.calls, (Calls{{0, 4}, {0, 1}, {0, 4}, {0, 1}}));
    EXPECT_EQ(gridLetters(g), U"ABCD");
}

TEST(WordGrid, AFillerThatWouldSpellASecondCopyIsDrawnAgain) {
    // AB on cells 0-1 (right only); the first filler A on cell 2 would read AB leftwards, B
    // on cell 1 to A's left: it is drawn again among every letter but A.
    ScriptedRandom random({0, 0, 0, 0}, 25);
    WordGridGenerator g = makeGenerator(random, 3, {U"AB"}, only({kRight}));
    ASSERT_TRUE(g.generate());
    // Draws 0 and 1 are the start and the shuffle, so draw 2 is the first filler.
    EXPECT_EQ(random.calls[2], (std::pair<int32_t, int32_t>{0, 26}));
    EXPECT_EQ(random.calls[3].second, 25);
    // With A left out, the scripted 0 now means B. Only right is enabled for laying, yet copies
    // are looked for leftwards as well.
    EXPECT_EQ(gridLetters(g).substr(0, 3), U"ABB");
}

TEST(WordGrid, WordsThatSpellAnotherWordsSecondCopyAreLaidAgain) {
    // Two listed words that together spell a third one away from that word's own line.
    engine::SeededRandom random(3);
    WordGridGenerator g = makeGenerator(random, 5, {U"AB", U"CD", U"BC"}, only({kRight}));
    g.resetCharacters();
    // The lines are set by hand as word, start and end. BC is listed on row 4, cells 21 and 22, so
    // a BC read anywhere else is a second copy.
    g.allWordData = {{U"AB", 0, 1}, {U"CD", 2, 3}, {U"BC", 21, 22}};
    put(g, 0, U"ABCD");
    put(g, 21, U"BC");
    EXPECT_TRUE(g.readsTwice());  // B and C of row 0 spell BC beside its own line
    g.resetCharacters();
    put(g, 0, U"AB");
    // Moving CD one cell on leaves cell 2 blank between B and C, which breaks the stray BC.
    put(g, 3, U"CD");
    put(g, 21, U"BC");
    g.allWordData = {{U"AB", 0, 1}, {U"CD", 3, 4}, {U"BC", 21, 22}};
    EXPECT_FALSE(g.readsTwice());
    g.allWordData[2] = {U"BC", 22, 21};  // its own line read from the other end
    EXPECT_FALSE(g.readsTwice());
}

TEST(WordGrid, APassFailsWhenNoLetterAvoidsACopy) {
    engine::SeededRandom random(1);
    // The one-letter word A can be read in any cell holding A, and the alphabet offers nothing
    // else for the other three cells. Leaving A out leaves no letter to draw, so generate() has to
    // give up.
    WordGridGenerator g = makeGenerator(random, 2, {U"A"}, only({kDown}), 2);
    g.alphabet = U"A";
    EXPECT_FALSE(g.generate());
}

// Cells a laid word runs over.
std::set<int32_t> wordCells(const WordGridGenerator& g) {
    // A set, so a cell where words cross counts once.
    std::set<int32_t> cells;
    for (const wordData& w : g.allWordData) {
        const int32_t n = static_cast<int32_t>(w.word.size());
        const int32_t step = n > 1 ? (w.endPosition - w.startPosition) / (n - 1) : 0;
        for (int32_t i = 0; i < n; ++i) cells.insert(w.startPosition + step * i);
    }
    return cells;
}

TEST(WordGrid, NoListedWordCanBeReadThroughAFiller) {
    // A five-letter alphabet makes chance copies common.
    const std::vector<std::u32string> words = {U"ABC", U"BAD", U"CAB", U"DEED", U"ACE"};
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        engine::SeededRandom random(seed);
        WordGridGenerator g = makeGenerator(random, 6, words, kAllDirections);
        g.alphabet = U"ABCDE";
        ASSERT_TRUE(g.generate());
        const std::set<int32_t> laid = wordCells(g);
        // Searches the finished grid from its 36 cells in eight directions, without using the
        // generator's own check.
        for (const std::u32string& word : words)
            for (int32_t start = 0; start < 36; ++start)
                for (int32_t d : g.possibleDirections) {
                    std::vector<int32_t> cells;
                    for (int32_t i = 0; i < static_cast<int32_t>(word.size()); ++i) {
                        const int32_t p = start + d * i;
                        // A step may change the column by at most one: 5 to 6 going right jumps
                        // from column 5 to column 0 and counts as a wrap. The first letter has no
                        // step to check.
                        const bool wraps = i > 0 && std::abs(p % 6 - (p - d) % 6) > 1;
                        if (p < 0 || p >= 36 || wraps || g.characters[p].character != word[i])
                            break;
                        cells.push_back(p);
                    }
                    if (cells.size() != word.size()) continue;
                    // The laid word itself turns up in this search too and passes, because none of
                    // its cells is a filler. Copies made of laid letters alone are the concern of
                    // readsTwice.
                    bool throughFiller = false;
                    for (int32_t p : cells) throughFiller = throughFiller || !laid.count(p);
                    EXPECT_FALSE(throughFiller) << "copy of word at " << start << " step " << d;
                }
    }
}

TEST(WordGrid, LettersAreCharactersNotBytes) {
    engine::SeededRandom random(4);
    // ÑANDÚ fills the side with five characters; its UTF-8 form has seven bytes and would not fit
    // by that count.
    WordGridGenerator g = makeGenerator(random, 5, {U"ÑANDÚ", U"KÄSE"}, kAllDirections);
    g.alphabet = U"ÑÄÖÜ";
    ASSERT_TRUE(g.generate());
    EXPECT_EQ(readLine(g, g.allWordData[0].startPosition, g.allWordData[0].endPosition, 5),
              U"ÑANDÚ");
    const std::set<int32_t> laid = wordCells(g);
    for (int32_t p = 0; p < 25; ++p) {
        // Laid cells are skipped because letters such as A or K are not in this filler alphabet.
        if (laid.count(p)) continue;
        EXPECT_NE(g.alphabet.find(g.characters[p].character), std::u32string::npos);
    }
}

}  // namespace
}  // namespace pairs
