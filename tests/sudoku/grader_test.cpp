/*
 * Checks grades and hints against handGrade, which works on boards in reading order, while grade,
 * singlesSolve and nextStep take the module's own cell numbering. Each puzzle line therefore
 * passes through boardOf, and through positions as well when the module is to see it. The puzzles
 * come from generateCommand, mostly with a fixed seed, so that a failing board can be printed
 * again.
 */
#include "sudoku/grader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "hand_grader.h"
#include "reference_solver.h"
#include "sudoku/fill.h"
#include "sudoku/generate_command.h"
#include "sudoku/graded_puzzle.h"
#include "sudoku_test_support.h"

namespace pairs::sudoku {
namespace {

RowMajor boardOf(const std::string& l) {
    RowMajor b{};
    for (size_t i = 0; i < 81; ++i) b[i] = l[i] == '.' ? 0 : static_cast<uint8_t>(l[i] - '0');
    return b;
}

// Reorders a board from reading order to the module's numbering, which runs box by box: row 2,
// column 3 is index 21 in b and cell 15 in the result.
Digits positions(const RowMajor& b) {
    Digits d{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) d[position(r, c)] = b[9 * r + c];
    return d;
}

// Every puzzle asked for at a grade has one solution, and a grader written apart gives it
// that grade.
TEST(GradedPuzzles, EachGradeIsWhatAnIndependentGraderFinds) {
    for (const auto& [name, expected] : {std::pair{"easy", 0}, {"medium", 1}, {"hard", 2}}) {
        std::ostringstream out, err;
        ASSERT_EQ(generateCommand({"40", "--difficulty", name, "--seed", "11"}, out, err), 0);
        EXPECT_EQ(err.str(), "");
        std::istringstream in(out.str());
        int count = 0;
        for (std::string l; std::getline(in, l); ++count) {
            ASSERT_EQ(l.size(), 81u);
            EXPECT_EQ(referenceCompletions(boardOf(l), 2), 1) << l;
            EXPECT_EQ(handGrade(boardOf(l)), expected) << name << ": " << l;
            EXPECT_EQ(static_cast<int>(grade(positions(boardOf(l)))), expected) << l;
        }
        // Without this count, a command that printed too few lines would still pass the checks in
        // the loop.
        EXPECT_EQ(count, 40);
    }
}

// Puzzles from plain draws, of every grade, graded alike by both graders.
TEST(GradedPuzzles, TheGraderAgreesWithTheIndependentOneOnPlainDraws) {
    std::ostringstream out, err;
    ASSERT_EQ(generateCommand({"150", "--seed", "21"}, out, err), 0);
    std::istringstream in(out.str());
    // Indexed by the result of handGrade, which is 0, 1 or 2. The checks after the loop need each
    // grade at least once, or the agreement would say nothing about the one that never came up.
    int seen[3] = {};
    for (std::string l; std::getline(in, l);) {
        const int g = handGrade(boardOf(l));
        ++seen[g];
        EXPECT_EQ(static_cast<int>(grade(positions(boardOf(l)))), g) << l;
        EXPECT_EQ(singlesSolve(positions(boardOf(l))), g == 0) << l;
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST(GradedPuzzles, AnUnreachableGradeEndsAtTheBoundWithTheNearestPuzzle) {
    engine::SeededRandom random(3);
    Grid grid;
    generate(grid, random);
    // At 81 clues no clue is taken away: every draw is a full, easy board.
    const GradedOutcome o =
        drawGraded(grid, clueGenerator::simple, 81, Difficulty::hard, random, 5);
    EXPECT_TRUE(o.drawLimitHit);
    EXPECT_EQ(o.draws, 5);
    EXPECT_EQ(o.grade, Difficulty::easy);
    EXPECT_EQ(clues(grid), 81);
    std::ostringstream out, err;
    ASSERT_EQ(generateCommand({"2", "--max-clues", "81", "--difficulty", "medium"}, out, err), 0);
    // Missing the grade is reported in the error text but is not a failure: the code is still 0.
    EXPECT_NE(err.str().find("2 of 2 puzzles are not medium"), std::string::npos) << err.str();
    EXPECT_NE(generateCommand({"2", "--difficulty", "expert"}, out, err), 0);
}

// The hint's cell is decided by the technique it names, and its digit is the solution's.
TEST(Hints, AStepFillsTheSolutionsDigit) {
    // Hard is left out because the loop below has to fill the whole board by named steps.
    for (const char* name : {"easy", "medium"}) {
        std::ostringstream out, err;
        ASSERT_EQ(generateCommand({"10", "--difficulty", name, "--seed", "5"}, out, err), 0);
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) {
            Digits board = positions(boardOf(l));
            // A copy of the start, needed to show that no step wrote over a clue.
            const Digits clues = board;
            int steps = 0;
            while (const std::optional<Step> s = nextStep(board)) {
                ASSERT_EQ(board[s->cell], 0);
                board[s->cell] = static_cast<uint8_t>(s->digit);
                ++steps;
            }
            EXPECT_TRUE(validSolution(board)) << l;
            for (int i = 0; i < kCells; ++i)
                if (clues[i]) {
                    EXPECT_EQ(board[i], clues[i]);
                }
            EXPECT_GT(steps, 0);
        }
    }
    // The first step of a board with one hole is a naked single.
    std::ostringstream out, err;
    ASSERT_EQ(generateCommand({"1", "--max-clues", "81", "--seed", "2"}, out, err), 0);
    // The text still ends in its newline, which boardOf never reaches.
    Digits full = positions(boardOf(out.str()));
    const uint8_t digit = full[40];
    full[40] = 0;
    const std::optional<Step> s = nextStep(full);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cell, 40);
    EXPECT_EQ(s->digit, digit);
    // The last hole is also the only place left for its digit in its row, so a hidden single would
    // fit as well; the naked single has to be the one named.
    EXPECT_EQ(s->technique, Technique::nakedSingle);
}

}  // namespace
}  // namespace pairs::sudoku
