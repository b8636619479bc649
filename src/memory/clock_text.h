#pragma once

#include <string>

namespace pairs {

// Counting-up clock as minutes ":" seconds "." milliseconds, at least two, two and three
// digits, each part floored in single precision: 83.4567 gives "01:23.456".
std::string fixedClockText(float seconds);

// Count-down clock as minutes ":" seconds, both floored, at least two digits: 50 gives "00:50".
std::string countdownText(float seconds);

}  // namespace pairs
