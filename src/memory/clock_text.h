#pragma once

#include <string>

namespace pairs {

// Counting-up clock as minutes ":" seconds "." milliseconds, at least two, two and three
// digits, each part floored in single precision: 83.4567 gives "01:23.456".
std::string fixedClockText(float seconds);

// Count-down clock as minutes ":" seconds, both floored, at least two digits: 50 gives "00:50".
std::string countdownText(float seconds);

// The last seconds of a count-down, in which its clock warns the player.
inline constexpr float kWarningSeconds = 10;

// How strongly the clock beats with `seconds` left: 0 before the last 10 seconds and once the
// time is up; in them, 1 as each shown second begins, fading to 0 by its end.
float countdownBeat(float seconds);

}  // namespace pairs
