/*
 * Checks how clues are taken away from a filled sudoku grid. A seeded generator fills the grid,
 * getClues makes passes over it until few enough clues are left, and the result is tested for
 * having exactly one completion. A second, plain implementation is run from the same seeds, and
 * the solutions, clues and random draws of both must match. The fill has to come before the clues,
 * since both draw from one generator and the order of draws decides the puzzle.
 */
#include "sudoku/clue_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "plain_sudoku.h"
#include "sudoku/fill.h"
#include "sudoku_test_support.h"
#include "test_random.h"

namespace pairs::sudoku {
namespace {

// True when taking away any one clue of `shown` leaves two or more completions.
bool everyClueNeeded(const Digits& shown) {
    // Taking away one clue at a time is enough: removing more clues can only add completions, so
    // if no single clue can go, no group of them can either.
    for (int n = 0; n < kCells; ++n) {
        if (!shown[n]) continue;
        Digits fewer = shown;
        fewer[n] = 0;
        if (referenceCompletions(readingOrder(fewer), 2) < 2) return false;
    }
    return true;
}

// A share of the seeds for one strategy and clue limit; it covers firstSeed up to but not
// including firstSeed + seeds.
struct Shard {
    clueGenerator type;
    int32_t maxClues;
    uint32_t firstSeed;
    uint32_t seeds;
};

class PlainAgreement : public testing::TestWithParam<Shard> {};

// The plain reading is slow (a fifth of a second a puzzle, seconds when it takes many passes),
// so the seeds are shared out among shards that run side by side.
TEST_P(PlainAgreement, SameSolutionsCluesAndDraws) {
    const Shard shard = GetParam();
    for (uint32_t seed = shard.firstSeed; seed < shard.firstSeed + shard.seeds; ++seed) {
        // Two recorders with equal seeds, one for each implementation, so neither uses up the
        // other's draws.
        RecordingRandom fastRandom(seed), plainRandom(seed);
        Grid g;
        generate(g, fastRandom);
        const ClueOutcome outcome = getClues(g, shard.type, shard.maxClues, fastRandom);

        plain::Sudoku s(plainRandom);
        s.clueGeneratorType = shard.type;
        s.maxClues = shard.maxClues;
        s.generate();
        s.getClues();
        const Grid p = gridOf(s);

        // At the pass limit getClues gives up and keeps its best pass, which may have more clues
        // than asked for, so such a seed would say nothing about the normal path.
        ASSERT_FALSE(outcome.passLimitHit) << "seed " << seed;
        ASSERT_EQ(g.solution, p.solution) << "seed " << seed;
        ASSERT_EQ(g.clue, p.clue) << "seed " << seed << "\n"
                                  << line(g.shown) << "\n"
                                  << line(p.shown);
        ASSERT_EQ(g.shown, p.shown) << "seed " << seed;
        // Equal lists of draws show that both took the same path and did not just arrive at the
        // same puzzle; they also leave the generator at the same place for whatever is drawn next.
        ASSERT_EQ(fastRandom.draws, plainRandom.draws) << "seed " << seed;
        ASSERT_EQ(outcome.clueAttempts, s.clueAttempts) << "seed " << seed;
        ASSERT_LE(clues(g), shard.maxClues) << "seed " << seed;
        ASSERT_EQ(referenceCompletions(readingOrder(g.shown), 2), 1) << "seed " << seed;
        ASSERT_TRUE(everyClueNeeded(g.shown)) << "seed " << seed << " " << line(g.shown);
    }
}

std::vector<Shard> shards() {
    std::vector<Shard> out;
    const auto add = [&](clueGenerator type, int32_t maxClues, uint32_t from, int count,
                         uint32_t each) {
        // Shard k starts at from + k × each. With from 1, 16 shards and 25 seeds each, the last
        // one starts at 376 and the row covers seeds 1 to 400 without overlap.
        for (int k = 0; k < count; ++k) out.push_back({type, maxClues, from + k * each, each});
    };
    add(clueGenerator::simple, 50, 1, 16, 25);
    add(clueGenerator::efficient, 50, 5001, 16, 25);
    add(clueGenerator::simple, 24, 10001, 4, 25);     // a few passes on one solution
    add(clueGenerator::efficient, 23, 15001, 4, 25);  // a few passes
    // A refill comes with every 30th pass, so 68 passes include those at 30 and 60. Seed 20003
    // falls into the first of these two shards.
    add(clueGenerator::efficient, 22, 20001, 2, 5);   // 20003 takes 68 passes: two refills
    return out;
}

std::string shardName(const testing::TestParamInfo<Shard>& info) {
    const Shard& s = info.param;
    // gtest needs a distinct name for each parameter, made of letters, digits and underscores.
    // Strategy, limit and first seed together tell the shards apart.
    return std::string(s.type == clueGenerator::simple ? "simple" : "efficient") + "_max" +
           std::to_string(s.maxClues) + "_from" + std::to_string(s.firstSeed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlainAgreement, testing::ValuesIn(shards()), shardName);

TEST(ClueGeneration, EveryPuzzleHasExactlyOneCompletion) {
    for (const clueGenerator type : {clueGenerator::simple, clueGenerator::efficient}) {
        for (const int32_t maxClues : {50, 30, 23}) {
            // One generator runs through all 300 puzzles of a combination, so puzzle #k of a
            // failure message is reached again only by making those before it.
            engine::SeededRandom random(static_cast<uint32_t>(maxClues) * 7 +
                                        static_cast<uint32_t>(type));
            for (int k = 0; k < 300; ++k) {
                Grid g;
                generate(g, random);
                const ClueOutcome outcome = getClues(g, type, maxClues, random);
                ASSERT_FALSE(outcome.passLimitHit);
                ASSERT_LE(clues(g), maxClues);
                ASSERT_TRUE(validSolution(g.solution));
                for (int i = 0; i < kCells; ++i) {
                    // The digits shown and the clue flags must agree: the solution's digit where a
                    // clue remains, 0 elsewhere.
                    ASSERT_EQ(g.shown[i], g.clue[i] ? g.solution[i] : 0);
                }
                ASSERT_EQ(referenceCompletions(readingOrder(g.shown), 2), 1)
                    << static_cast<int>(type) << " " << maxClues << " #" << k << " "
                    << line(g.shown);
            }
        }
    }
}

TEST(ClueGeneration, ALimitOfAllCellsOrMoreMakesNoPass) {
    // A full grid has 81 clues and so already meets both limits. The limit must be tested before
    // the first pass, or there would be draws beyond those of the fill.
    for (const int32_t maxClues : {81, 100}) {
        RecordingRandom random(4);
        Grid g;
        generate(g, random);
        const size_t drawsOfTheFill = random.draws.size();
        const ClueOutcome outcome = getClues(g, clueGenerator::simple, maxClues, random);
        EXPECT_EQ(outcome.passes, 0);
        EXPECT_EQ(random.draws.size(), drawsOfTheFill);
        EXPECT_EQ(clues(g), 81);
        EXPECT_EQ(g.shown, g.solution);
    }
}

TEST(ClueGeneration, APassThatEndsExactlyAtTheLimitIsAccepted) {
    RecordingRandom first(8);
    Grid g;
    generate(g, first);
    // A limit of 80 is just below the 81 of a full grid, so it forces a pass, and taking away a
    // single clue is enough to meet it.
    getClues(g, clueGenerator::simple, 80, first);  // one pass
    const int32_t reached = clues(g);

    RecordingRandom again(8);
    Grid h;
    generate(h, again);
    // With the same seed the first pass ends on exactly this number of clues. If the limit itself
    // were not accepted, a second pass would follow and the clues could differ.
    const ClueOutcome outcome = getClues(h, clueGenerator::simple, reached, again);
    EXPECT_EQ(outcome.passes, 1);
    EXPECT_EQ(h.clue, g.clue);
}

// A limit below what the passes reach: the loop stops at its pass limit with the pass that
// left the fewest clues, the earliest of equals, even when a refill came after it.
TEST(ClueGeneration, AnUnreachableLimitEndsWithTheBestPass) {
    // More than 30, so that the efficient strategy has one refill, at pass 30, and five passes
    // after it.
    const int32_t passLimit = 35;
    for (const clueGenerator type : {clueGenerator::simple, clueGenerator::efficient}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The passes one by one, as getClues makes them.
        engine::SeededRandom replay(21);
        Grid g;
        generate(g, replay);
        Grid best = g;
        int32_t attempts = 0;
        for (int pass = 0; pass < passLimit; ++pass) {
            // The counter goes up before the test, so the refill comes ahead of the 30th pass and
            // not after it. The simple strategy counts as well but does not refill.
            if (++attempts >= 30 && type == clueGenerator::efficient) {
                attempts = 0;
                refill(g, replay);
            }
            generateClues(g, type, replay);
            // The whole grid is kept, as a refill may change the solution and the clues belong to
            // the one they were made from. The strict comparison lets the earliest of equal passes
            // stand.
            if (clues(g) < clues(best)) best = g;
        }

        engine::SeededRandom random(21);
        Grid h;
        generate(h, random);
        // A sudoku with a single completion needs at least 17 clues, so a limit of 10 is out of
        // reach and the passes are sure to run out.
        const ClueOutcome outcome = getClues(h, type, 10, random, passLimit);
        EXPECT_TRUE(outcome.passLimitHit);
        EXPECT_EQ(outcome.passes, passLimit);
        EXPECT_EQ(h.solution, best.solution);
        EXPECT_EQ(h.clue, best.clue);
        EXPECT_EQ(referenceCompletions(readingOrder(h.shown), 2), 1);
        // A limit of no passes at all shows the whole solution.
        Grid full;
        engine::SeededRandom none(21);
        generate(full, none);
        EXPECT_TRUE(getClues(full, type, 10, none, 0).passLimitHit);
        EXPECT_EQ(clues(full), 81);
    }
}

TEST(ClueGeneration, TheAutomaticStrategyChoosesByTheLimit) {
    // Each row gives the strategy asked for, the clue limit, the threshold and the expected
    // choice. Only automatic looks at the numbers: 23 is below 24 and gives efficient, 24 is not
    // and gives simple.
    const std::vector<std::tuple<clueGenerator, int32_t, int32_t, clueGenerator>> cases = {
        {clueGenerator::automatic, 23, 24, clueGenerator::efficient},
        {clueGenerator::automatic, 24, 24, clueGenerator::simple},
        {clueGenerator::automatic, 50, 24, clueGenerator::simple},
        {clueGenerator::simple, 10, 24, clueGenerator::simple},
        {clueGenerator::efficient, 80, 24, clueGenerator::efficient},
    };
    for (const auto& [type, maxClues, minClues, expected] : cases) {
        EXPECT_EQ(resolveClueGenerator(type, maxClues, minClues), expected)
            << static_cast<int>(type) << " " << maxClues;
    }
}

TEST(ClueGeneration, SurroundingCountsAndSingleTrialsMatchThePlainReading) {
    engine::SeededRandom random(31);
    for (int round = 0; round < 40; ++round) {
        plain::Sudoku s(random);
        s.generate();
        Grid g = gridOf(s);
        // Trials work on the digits shown, so both sides start with the full solution on display;
        // the plain one keeps its digits as text.
        for (int i = 0; i < kCells; ++i) {
            s.cells[i].text = std::to_string(s.cells[i].solution);
            g.shown[i] = g.solution[i];
        }
        // With all cells shown, the row, the column and the box of the centre cell give 9 each.
        // Cells that belong to more than one are counted again, so the sum is 27 and not the 21
        // distinct cells.
        EXPECT_EQ(surroundingClueCount(g, 40), 27);
        // Trials in a random order, as a pass makes them, checked one by one.
        for (int k = 0; k < 60; ++k) {
            const int cell = random.range(0, kCells);
            // The same cell can be drawn more than once; one whose clue is already gone has
            // nothing left to try.
            if (!g.clue[cell]) continue;
            checkForClue(g, cell);
            s.checkForClue(cell);
            // Each trial depends on the clues removed before it, so comparing after each one
            // points to the first cell where the two part.
            ASSERT_EQ(g.clue, gridOf(s).clue) << "round " << round << " cell " << cell;
            ASSERT_EQ(g.shown, gridOf(s).shown);
            for (int n = 0; n < kCells; ++n) {
                ASSERT_EQ(surroundingClueCount(g, n), s.surroundingClueCount(n));
            }
        }
    }
}

}  // namespace
}  // namespace pairs::sudoku
