#include "memory/clock_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pairs {
namespace {

// At least `digits` digits after an optional minus sign.
std::string padded(int64_t value, int digits) {
    std::string text = std::to_string(std::llabs(value));
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

struct MinutesSeconds {
    float minutes, seconds;
};

// Every step stays in float: doing it in double shows 0.033 as "032".
MinutesSeconds split(float time) {
    const float m = std::floor(time / 60.0f);
    const float s = std::floor(time - 60.0f * m);
    return {m, s};
}

}  // namespace

std::string fixedClockText(float seconds) {
    const auto [m, s] = split(seconds);
    const float ms = std::floor((seconds - 60.0f * m - s) * 1000.0f);
    return padded(static_cast<int64_t>(m), 2) + ":" + padded(static_cast<int64_t>(s), 2) + "." +
           padded(static_cast<int64_t>(ms), 3);
}

std::string countdownText(float seconds) {
    const auto [m, s] = split(seconds);
    return padded(static_cast<int64_t>(m), 2) + ":" + padded(static_cast<int64_t>(s), 2);
}

float countdownBeat(float seconds) {
    if (seconds <= 0 || seconds > kWarningSeconds) return 0;
    // The shown second changes as `seconds` falls below a whole number.
    const float intoSecond = seconds - std::floor(seconds);
    return intoSecond * intoSecond * intoSecond;
}

}  // namespace pairs
