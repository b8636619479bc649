/*
 * Checks two clock formats and the strength of the countdown beat against tables of seconds. Both
 * formats cut off the fraction they do not show, and both let the minutes grow to three digits
 * from 6000 s on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "memory/clock_text.h"

namespace pairs {
namespace {

struct ClockCase {
    float seconds;
    std::string text;
};

TEST(FixedClockText, Examples) {
    // The float just under 60 guards the carry: it must stay at 00:59.999 and not round up to a
    // sixtieth second.
    const std::vector<ClockCase> cases = {
        {0.0f, "00:00.000"},
        {83.4567f, "01:23.456"},
        {59.9999f, "00:59.999"},
        {std::nextafter(60.0f, 0.0f), "00:59.999"},
        {60.0f, "01:00.000"},
        {599.5f, "09:59.500"},
        {5999.999f, "99:59.999"},
        {6000.0f, "100:00.000"},
        // Floors the float value: 60.1f is 60.09999...
        {60.1f, "01:00.099"},
        // Products rounded in float: a double product would floor these one below.
        {0.033f, "00:00.033"},
        {0.147f, "00:00.147"},
    };
    for (const ClockCase& c : cases) EXPECT_EQ(fixedClockText(c.seconds), c.text) << c.seconds;
}

TEST(CountdownText, Examples) {
    const std::vector<ClockCase> cases = {
        {50.0f, "00:50"}, {300.0f, "05:00"}, {270.0f, "04:30"},  {59.9999f, "00:59"},
        {60.0f, "01:00"}, {0.4f, "00:00"},   {119.99f, "01:59"}, {6000.0f, "100:00"},
    };
    for (const ClockCase& c : cases) EXPECT_EQ(countdownText(c.seconds), c.text) << c.seconds;
}

TEST(CountdownBeat, BeatsOnlyInTheLastTenSecondsStrongestAsEachSecondBegins) {
    struct Case {
        float seconds;
        float beat;
    };
    // Within the last ten seconds the beat is the cube of the second's fraction: 0.5 gives 0.125
    // and 0.999 gives about 0.997. A whole second has no fraction and so no beat; 10.5 and -0.2
    // lie outside the range and give 0.
    for (Case c : {Case{10.5f, 0},
                   {10.0f, 0},
                   {9.999f, 0.997f},
                   {9.5f, 0.125f},
                   {9.0f, 0},
                   {0.5f, 0.125f},
                   {0.0f, 0},
                   {-0.2f, 0}}) {
        EXPECT_NEAR(countdownBeat(c.seconds), c.beat, 0.002f) << c.seconds;
    }
}

}  // namespace
}  // namespace pairs
