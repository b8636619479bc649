#include "sudoku/fill.h"

#include <gtest/gtest.h>

#include "plain_sudoku.h"
#include "sudoku_test_support.h"
#include "test_random.h"

namespace pairs::sudoku {
namespace {

TEST(Fill, SameSolutionsAndDrawsAsTheRulesReadPlainly) {
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        RecordingRandom fastRandom(seed), plainRandom(seed);
        Grid g;
        generate(g, fastRandom);
        plain::Sudoku s(plainRandom);
        s.generate();
        ASSERT_EQ(g.solution, gridOf(s).solution) << "seed " << seed;
        ASSERT_EQ(fastRandom.draws, plainRandom.draws) << "seed " << seed;
        ASSERT_TRUE(validSolution(g.solution)) << "seed " << seed << " " << line(g.solution);
        for (int i = 0; i < kCells; ++i) ASSERT_TRUE(g.clue[i]);
        // A refill in place follows the same draws as well.
        refill(g, fastRandom);
        s.refill();
        ASSERT_EQ(g.solution, gridOf(s).solution) << "seed " << seed;
        ASSERT_EQ(fastRandom.draws, plainRandom.draws) << "seed " << seed;
    }
}

// Start digits for a grid that fills at the first attempt: each cell's start is its digit in
// a known solution, so every cell takes its start digit; `first` replaces cell 0's start.
std::vector<int32_t> startsFor(const Digits& solution, int32_t first) {
    std::vector<int32_t> starts(solution.begin(), solution.end());
    starts[0] = first;
    return starts;
}

TEST(Fill, TheFirstCellTakesItsStartDigitAndLaterCellsWrapAround) {
    RecordingRandom seeded(5);
    Grid known;
    generate(known, seeded);
    for (const int32_t start : {1, 9}) {
        SCOPED_TRACE(start);
        // Relabel the known solution so that cell 0 holds `start`: still a solution.
        Digits relabelled = known.solution;
        for (uint8_t& d : relabelled) {
            if (d == start) {
                d = known.solution[0];
            } else if (d == known.solution[0]) {
                d = static_cast<uint8_t>(start);
            }
        }
        ScriptedRandom scripted(startsFor(relabelled, start));
        Grid g;
        EXPECT_FALSE(regenerate(g, scripted));
        EXPECT_EQ(g.solution, relabelled);
        EXPECT_EQ(scripted.used(), 81u);
    }
    // A start of 9 where 9 is taken wraps to 1; further on, the first free digit upwards.
    ScriptedRandom scripted({9, 9, 9, 1});
    Grid g;
    regenerate(g, scripted);
    EXPECT_EQ(g.solution[0], 9);
    EXPECT_EQ(g.solution[1], 1);
    EXPECT_EQ(g.solution[2], 2);
    EXPECT_EQ(g.solution[3], 3);
}

TEST(Fill, ADeadEndStopsAtTheCellThatHasNoDigitLeft) {
    // Every start digit 1: box 0 reads 1 to 9, box 1 takes 4 5 6 and 1 2 3 on its first two
    // rows, and cell 15 (row 2, column 3) meets 7 8 9 in its row and 1 to 6 in its box.
    ScriptedRandom scripted(std::vector<int32_t>(81, 1));
    Grid g;
    EXPECT_TRUE(regenerate(g, scripted));
    EXPECT_EQ(scripted.used(), 16u);
    for (int i = 0; i < 15; ++i) EXPECT_NE(g.solution[i], 0) << i;
    EXPECT_EQ(g.solution[15], 0);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(g.clue[i]) << i;
    EXPECT_FALSE(g.clue[16]);
}

}  // namespace
}  // namespace pairs::sudoku
