#include "sudoku/solution_counter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "plain_sudoku.h"
#include "sudoku/fill.h"
#include "sudoku_test_support.h"
#include "test_random.h"

namespace pairs::sudoku {
namespace {

// The plain counter on `shown`: records whose texts are the digits shown.
int plainCount(const Digits& shown, engine::Random& random, std::vector<std::string>* after) {
    plain::Sudoku s(random);
    s.cells.resize(kCells);
    for (int i = 0; i < kCells; ++i) {
        s.cells[i].gridIndex = i / 9;
        s.cells[i].clue = shown[i] != 0;
        s.cells[i].text = shown[i] ? std::to_string(shown[i]) : "";
        if (!shown[i]) s.notClues.push_back(i);
    }
    s.checkSolutions();
    if (after) {
        for (const plain::cell& c : s.cells) after->push_back(c.text);
    }
    return s.solutionCount;
}

// Puzzles cut from generated solutions at every density from 80 clues down to 30, the
// counter's own texts checked afterwards. (The counter is never asked about a full grid: its
// search would step back from entry -1.)
TEST(SolutionCounter, AgreesWithThePlainCounterAndAnIndependentSolver) {
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        engine::SeededRandom random(seed);
        Grid g;
        generate(g, random);
        Digits shown = g.solution;
        const int keep = 80 - static_cast<int>(seed % 51);
        std::vector<int> order(kCells);
        for (int i = 0; i < kCells; ++i) order[i] = i;
        for (int i = kCells - 1; i > 0; --i) std::swap(order[i], order[random.range(0, i + 1)]);
        for (int k = keep; k < kCells; ++k) shown[order[k]] = 0;

        std::vector<std::string> texts;
        const int plain = plainCount(shown, random, &texts);
        const int reference = std::min(referenceCompletions(readingOrder(shown), 2), 2);
        ASSERT_EQ(countCompletions(shown), plain) << "seed " << seed << " " << line(shown);
        ASSERT_EQ(plain, reference) << "seed " << seed;
        for (int i = 0; i < kCells; ++i) {
            ASSERT_EQ(texts[i], shown[i] ? std::to_string(shown[i]) : "") << "seed " << seed;
        }
    }
}

// Two rows of one band holding the same two digits, crossed, in two columns of different
// stacks: the four cells of a solution whose digits may trade places.
std::vector<int> swappableRectangle(const Digits& solution) {
    for (int r1 = 0; r1 < 9; ++r1) {
        for (int r2 = r1 + 1; r2 < 3 * (r1 / 3) + 3; ++r2) {
            for (int a = 0; a < 9; ++a) {
                for (int b = 3 * (a / 3) + 3; b < 9; ++b) {
                    const int p = position(r1, a), q = position(r1, b);
                    const int r = position(r2, a), s = position(r2, b);
                    if (solution[p] == solution[s] && solution[q] == solution[r])
                        return {p, q, r, s};
                }
            }
        }
    }
    return {};
}

TEST(SolutionCounter, OneGapIsOneCompletionAndASwappableRectangleIsTwo) {
    engine::SeededRandom random(3);
    Grid g;
    std::vector<int> rectangle;
    while (rectangle.empty()) {
        generate(g, random);
        rectangle = swappableRectangle(g.solution);
    }
    for (int n = 0; n < kCells; ++n) {
        Digits shown = g.solution;
        shown[n] = 0;
        EXPECT_EQ(countCompletions(shown), 1) << n;
    }
    Digits shown = g.solution;
    for (const int cell : rectangle) shown[cell] = 0;
    EXPECT_EQ(countCompletions(shown), 2);
    std::vector<std::string> texts;
    EXPECT_EQ(plainCount(shown, random, &texts), 2);
    for (const int cell : rectangle) EXPECT_EQ(texts[cell], "");
}

TEST(SolutionCounter, ClashingDigitsHaveNoCompletionAndAnEmptyGridHasMany) {
    Digits shown{};
    EXPECT_EQ(countCompletions(shown), 2);
    shown[position(0, 0)] = 7;
    shown[position(0, 8)] = 7;
    EXPECT_EQ(countCompletions(shown), 0);
}

}  // namespace
}  // namespace pairs::sudoku
