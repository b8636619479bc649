/*
 * Tests the rules of a single round on plain values, without a scene or stored preferences. The
 * calls follow the course of a round: deal sets the pairs, the first tileReported starts the
 * clock, runClock passes time, check and pairRemoved deal with each pair, end or lose closes the
 * round, and settle gives the outcome once. A fixed level counts up against a best time, while an
 * extra level counts down, scores pairs and seconds left, and carries a run from level to level.
 */
#include "memory/memory_round.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace pairs {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Reports both tiles of `pairs` pairs, matched, and lets them leave the board.
void findPairs(MemoryRound& round, int32_t pairs) {
    for (int32_t p = 0; p < pairs; ++p) {
        round.tileReported();
        round.tileReported();
        // Equal arguments make a match. The match already lowers pairsLeft, but in an extra level
        // the points come only with pairRemoved.
        ASSERT_TRUE(round.check(p, p));
        round.pairRemoved();
    }
}

TEST(MemoryRound, AFixedLevelCountsUpFromTheFirstReportedTileUntilItsLastPair) {
    MemoryRound round = MemoryRound::fixedLevel(0);
    round.deal(6);
    round.runClock(2);
    EXPECT_FALSE(round.clockRunning());
    EXPECT_EQ(round.secondsPlayed(), 0) << "the deal and the first turn are not timed";

    round.tileReported();
    EXPECT_TRUE(round.clockRunning());
    round.tileReported();
    EXPECT_FALSE(round.check(0, 1));
    EXPECT_EQ(round.pairsLeft(), 6) << "a wrong pair turns back";
    round.runClock(1.5f);

    findPairs(round, 6);
    EXPECT_EQ(round.pairsLeft(), 0);
    EXPECT_EQ(round.score(), 0) << "fixed levels keep no score";
    EXPECT_FALSE(round.over()) << "the last pair's removal is timed too";
    round.runClock(1);
    // Removing the last pair does not close the round; the clock keeps running until end is
    // called.
    round.end();
    EXPECT_TRUE(round.over());
    EXPECT_FALSE(round.lost());
    round.runClock(5);
    // 1.5 s before the pairs and 1 s for the last removal make 2.5. The 2 s before the first
    // report and the 5 s after the end add nothing.
    EXPECT_EQ(round.secondsPlayed(), 2.5f);
    EXPECT_FALSE(round.timeIsUp()) << "a fixed level has no limit";
    EXPECT_FALSE(round.leavingEndsRun());
}

TEST(MemoryRound, AFixedTimeBecomesTheRecordOnlyWhenStrictlyBetter) {
    struct Case {
        float best, played;
        bool newRecord, first;
    };
    // A best of 0 means no record, so 30 s is then both a record and the first one. It beats 40
    // without being the first, and an equal 30 or a faster 20 stays.
    for (const Case& c : {Case{0, 30, true, true}, Case{40, 30, true, false},
                          Case{30, 30, false, false}, Case{20, 30, false, false}}) {
        SCOPED_TRACE(testing::Message() << "best " << c.best << ", played " << c.played);
        MemoryRound round = MemoryRound::fixedLevel(c.best);
        round.deal(1);
        // This report only starts the clock, without which runClock would add nothing; findPairs
        // reports both tiles of the pair itself.
        round.tileReported();
        round.runClock(c.played);
        findPairs(round, 1);
        round.end();
        const std::optional<RoundEnd> end = round.settle();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->newRecord, c.newRecord);
        EXPECT_EQ(end->firstRecord, c.first);
        EXPECT_FALSE(round.settle()) << "a round is settled once";
    }
}

TEST(MemoryRound, ACompletedExtraLevelScoresItsPairsAndSecondsAndAdvancesTheRun) {
    // A new run's first level: 3 pairs, 50 seconds, completed with 42.7 seconds left.
    MemoryRound round = MemoryRound::extraLevel({0, 0}, 50, 0);
    round.deal(3);
    EXPECT_EQ(round.levelNumber(), 1);
    EXPECT_EQ(round.secondsLeft(), 50);
    round.tileReported();
    round.runClock(7.3f);
    findPairs(round, 3);
    EXPECT_EQ(round.score(), 15) << "5 points a pair as each leaves the board";
    round.end();
    // If these seconds still counted, 32.7 would be left and the bonus below would be 32 instead
    // of 42.
    round.runClock(10);
    EXPECT_FALSE(round.timeIsUp()) << "the clock stopped with the last pair";

    const std::optional<RoundEnd> end = round.settle();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->pairs, 3);
    EXPECT_EQ(end->perPair, 5);
    EXPECT_EQ(end->bonus, 42) << "whole seconds left, rounded down";
    // 3 pairs at 5 points make 15, and the 42 whole seconds bring it to 57.
    EXPECT_EQ(end->score, 57);
    EXPECT_EQ(round.score(), 57);
    EXPECT_TRUE(end->newRecord) << "with no record stored, any score is one";
    // A run stores the levels completed, one less than the number of the level being played: it
    // came in with 0, played level 1 and goes on with 1.
    EXPECT_EQ(end->next.level, 1);
    EXPECT_EQ(end->next.score, 57);
    EXPECT_FALSE(round.settle()) << "the run advances once";
    EXPECT_FALSE(round.leavingEndsRun()) << "leaving after a won level keeps the run";
}

TEST(MemoryRound, AnExtraScoreBecomesTheRecordOnlyWhenStrictlyHigher) {
    // Level 3 from a stored score of 100: 8 pairs (40) and 20 seconds left make 160.
    struct Case {
        int32_t best;
        bool newRecord;
    };
    // The stored best is set around the final 160: 159 is beaten by a single point, 160 is only
    // equalled and stays.
    for (const Case& c : {Case{0, true}, Case{159, true}, Case{160, false}, Case{500, false}}) {
        SCOPED_TRACE(c.best);
        MemoryRound round = MemoryRound::extraLevel({2, 100}, 70, c.best);
        round.deal(8);
        EXPECT_EQ(round.levelNumber(), 3);
        round.tileReported();
        round.runClock(50);
        findPairs(round, 8);
        round.end();
        const std::optional<RoundEnd> end = round.settle();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->score, 160);
        EXPECT_EQ(end->newRecord, c.newRecord);
        EXPECT_EQ(end->next.level, 3);
    }
}

TEST(MemoryRound, TimeRunningOutDuringTheLastRemovalLosesTheLevelAndAVideoKeepsItsScore) {
    // Level 6 from a stored score of 300: four pairs found, the fifth matched as the time ends.
    MemoryRound round = MemoryRound::extraLevel({5, 300}, 120, 1000);
    round.deal(5);
    round.tileReported();
    findPairs(round, 4);
    // The fifth pair is matched but not yet removed, so no pairs are left while its 5 points are
    // still outstanding.
    EXPECT_TRUE(round.check(4, 4));
    EXPECT_EQ(round.pairsLeft(), 0);
    round.runClock(119.5f);
    EXPECT_FALSE(round.timeIsUp());
    // 119.5 and 0.5 make exactly 120, and a clock that has just reached its limit already counts
    // as run out.
    round.runClock(0.5f);
    ASSERT_TRUE(round.timeIsUp());
    round.lose();
    EXPECT_FALSE(round.clockRunning());
    EXPECT_FALSE(round.pairRemoved()) << "a pair removed after the loss scores nothing";
    EXPECT_TRUE(round.over()) << "so the round is not completed either";
    EXPECT_TRUE(round.lost());
    // 300 plus four removed pairs at 5 points; the fifth would have made it 325.
    EXPECT_EQ(round.score(), 320);
    EXPECT_TRUE(round.leavingEndsRun());

    // More than a getter: besides returning the run to replay, it changes the round so that
    // leaving no longer ends the run.
    const ExtraRun replay = round.replayKeepingScore();
    EXPECT_EQ(replay.level, 5) << "the same level again";
    EXPECT_EQ(replay.score, 320);
    EXPECT_FALSE(round.leavingEndsRun()) << "the video continues the run";
}

TEST(MemoryRound, ARunAtTheTopOfTheRangeStaysThere) {
    // Each result would pass the end of the range: the level by 1, the score by 10 for the pairs
    // and 300 for the unused seconds. All must stop at kMax, and a score that only equals the best
    // is no record.
    MemoryRound round = MemoryRound::extraLevel({kMax, kMax}, 300, kMax);
    round.deal(2);
    EXPECT_EQ(round.levelNumber(), kMax);
    round.tileReported();
    findPairs(round, 2);
    round.end();
    const std::optional<RoundEnd> end = round.settle();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->pairs, 2) << "the pairs found, whatever the score could still take";
    EXPECT_EQ(end->score, kMax);
    EXPECT_FALSE(end->newRecord);
    EXPECT_EQ(end->next.level, kMax);
    EXPECT_EQ(end->next.score, kMax);
}

}  // namespace
}  // namespace pairs
