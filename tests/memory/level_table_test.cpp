/*
 * Checks the tables that give a board its columns, rows, look and time limit, and the points for a
 * won level. A test takes an aspect from boardAspect, or writes one as a float, and passes it with
 * the level number to fixedLevel or extraLevel. Cases at a threshold use below to step to the next
 * smaller float, so that both sides of the comparison are covered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "memory/level_table.h"

namespace pairs {
namespace {

// Lookup from inside gtest does not reach this unnamed namespace, so the colour checks write ==
// out within EXPECT_TRUE and do not use EXPECT_EQ.
bool operator==(Rgba8 l, Rgba8 r) {
    return l.r == r.r && l.g == r.g && l.b == r.b && l.a == r.a;
}

// The closest float below `f`: just under a threshold that `f` itself passes.
float below(float f) {
    return std::nextafter(f, 0.0f);
}

TEST(BoardAspect, ThreeFifthsInSinglePrecisionIsWide) {
    // The float nearest to 0.6 is about 0.60000002, a little above the double 0.6, so this ratio
    // counts as wider. One float lower is about 0.59999996 and does not.
    const float aspect = boardAspect(1080, 1800);
    EXPECT_TRUE(isWiderThan(aspect, 0.6));
    EXPECT_FALSE(isWiderThan(below(aspect), 0.6));
    EXPECT_FALSE(isWiderThan(boardAspect(1080, 1920), 0.6));
    EXPECT_TRUE(isWiderThan(boardAspect(1920, 1080), 0.6));
}

struct FixedCase {
    int32_t nivel;
    int32_t narrowX, narrowY;
    Rgba8 camera, tint;
    std::string back;
};

TEST(FixedLevel, EveryLevelInBothOrientations) {
    const std::vector<FixedCase> cases = {
        {1, 3, 4, {136, 212, 237, 0}, {44, 105, 177, 255}, "fondo_nivel1"},
        {2, 4, 5, {204, 217, 157, 0}, {102, 155, 60, 255}, "fondo_nivel2"},
        {3, 5, 6, {235, 170, 144, 0}, {220, 72, 41, 255}, "fondo_nivel3"},
        {4, 6, 7, {223, 157, 188, 0}, {238, 5, 114, 255}, "fondo_nivel4"},
    };
    const float narrow = boardAspect(1080, 1920);
    const float wide = boardAspect(1920, 1080);
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.nivel);
        const auto n = fixedLevel(c.nivel, narrow);
        const auto w = fixedLevel(c.nivel, wide);
        // Both results are dereferenced below, so a missing row has to end the test here.
        ASSERT_TRUE(n && w);
        EXPECT_EQ(n->x, c.narrowX);
        EXPECT_EQ(n->y, c.narrowY);
        // The wide board is the narrow one turned on its side, with the same number of cards:
        // level 1 is 3 x 4 narrow and 4 x 3 wide.
        EXPECT_EQ(w->x, c.narrowY);
        EXPECT_EQ(w->y, c.narrowX);
        EXPECT_TRUE(n->camera == c.camera);
        EXPECT_TRUE(n->tileTint == c.tint);
        EXPECT_EQ(n->backPicture, c.back);
        EXPECT_EQ(w->backPicture, c.back);
    }
}

TEST(FixedLevel, OutsideOneToFourHasNoRowButStillALinePicture) {
    for (int32_t nivel : {0, 5, -1}) EXPECT_FALSE(fixedLevel(nivel, 0.5f)) << nivel;
    // The picture's name is built from the number without a range check, so levels with no row get
    // a name as well.
    EXPECT_EQ(linePicture(3), "linea_nivel3");
    EXPECT_EQ(linePicture(0), "linea_nivel0");
    EXPECT_EQ(linePicture(-2), "linea_nivel-2");
}

struct ExtraCase {
    int32_t v;
    float aspect;
    int32_t x, y;
    float timeLimit;
};

// Literal ratios are floats, as a board's ratio always is: 0.55f and 0.6f lie just above the
// doubles they are compared with, so each counts as above its threshold.
TEST(ExtraLevel, RowsByIndexAndAspect) {
    const float r1080x1800 = boardAspect(1080, 1800);
    const float r1080x1920 = boardAspect(1080, 1920);
    // Level 5 turns at 0.55: the float just below gives 4 x 7, and 0.55f itself gives 7 x 4. Level
    // 13 has two thresholds, with 6 x 10 below 0.55, 6 x 9 from there up to 0.6 and 8 x 8 above.
    // Indices 15, 40 and -1 get the same boards and 300 s as level 14.
    const std::vector<ExtraCase> cases = {
        {0, 0.5f, 2, 3, 50},          {0, 0.75f, 3, 2, 50},        {0, r1080x1800, 3, 2, 50},
        {1, r1080x1920, 3, 4, 60},    {2, 0.75f, 4, 4, 70},        {3, 0.75f, 5, 4, 80},
        {4, 0.58f, 4, 6, 90},         {5, 0.5f, 4, 7, 120},        {5, below(0.55f), 4, 7, 120},
        {5, 0.55f, 7, 4, 120},        {5, r1080x1920, 7, 4, 120},  {6, 0.5f, 5, 6, 130},
        {7, 0.75f, 6, 6, 150},        {8, 0.75f, 8, 5, 170},       {9, 0.5f, 6, 7, 180},
        {10, 0.75f, 8, 6, 200},       {11, 0.75f, 9, 6, 240},      {12, 0.58f, 6, 9, 240},
        {12, 0.75f, 8, 7, 240},       {13, 0.5f, 6, 10, 270},      {13, below(0.55f), 6, 10, 270},
        {13, 0.55f, 6, 9, 270},       {13, r1080x1920, 6, 9, 270}, {13, 0.58f, 6, 9, 270},
        {13, below(0.6f), 6, 9, 270}, {13, 0.6f, 8, 8, 270},       {13, r1080x1800, 8, 8, 270},
        {13, 0.75f, 8, 8, 270},       {14, 0.5f, 6, 10, 300},      {14, 0.58f, 6, 9, 300},
        {14, 0.6f, 9, 8, 300},        {14, 0.75f, 9, 8, 300},      {15, 0.5f, 6, 10, 300},
        {15, 0.58f, 6, 9, 300},       {40, 0.75f, 9, 8, 300},      {-1, 0.5f, 6, 10, 300},
        {-1, 0.75f, 9, 8, 300},
    };
    for (const ExtraCase& c : cases) {
        SCOPED_TRACE("v=" + std::to_string(c.v) + " aspect=" + std::to_string(c.aspect));
        const ExtraLevel level = extraLevel(c.v, c.aspect);
        EXPECT_EQ(level.x, c.x);
        EXPECT_EQ(level.y, c.y);
        EXPECT_EQ(level.timeLimit, c.timeLimit);
    }
}

TEST(ExtraLevel, EveryBoardIsEvenAndFitsThePoolOfThirtySix) {
    // The range goes past both ends of the table, so the boards used for indices outside it are
    // checked too.
    for (int32_t v = -1; v <= 16; ++v) {
        for (float aspect : {0.5f, 0.55f, 0.58f, 0.6f, 0.75f}) {
            const ExtraLevel level = extraLevel(v, aspect);
            // Cards are matched in pairs, so an odd number would leave one without a partner.
            EXPECT_EQ(level.x * level.y % 2, 0) << v << " " << aspect;
            // The largest board, 9 x 8, has 72 cards and needs exactly 36 pairs, so there is no
            // room for a bigger one.
            EXPECT_LE(level.x * level.y / 2, 36) << v << " " << aspect;
        }
    }
}

TEST(ExtraLevel, SharedLook) {
    // The parentheses around the colour keep the macro from taking its commas as separators
    // between arguments.
    EXPECT_TRUE(kExtraCamera == (Rgba8{189, 229, 212, 0}));
    EXPECT_TRUE(kExtraTileTint == (Rgba8{57, 205, 253, 255}));
    EXPECT_EQ(std::string(kExtraBackPicture), "fondo_nivelextra");
}

TEST(Score, FirstLevelWithFortyTwoPointSevenLeft) {
    // The first extra level is 2 x 3, three pairs. The bonus counts whole seconds only, so 42.7
    // gives 42, and 3 * 5 + 42 = 57.
    EXPECT_EQ(3 * pairPoints() + levelBonus(42.7f), 57);
    EXPECT_EQ(levelBonus(0.999f), 0);
    EXPECT_EQ(levelBonus(50.0f), 50);
}

}  // namespace
}  // namespace pairs
