#pragma once

#include <cstdint>
#include <limits>

namespace platform {

// `value + delta` held to the 32-bit range: stored counters, levels and scores may come from an
// old or edited file at either end of it, and a step past the end stays at the end.
constexpr int32_t saturatingAdd(int32_t value, int32_t delta) {
    int32_t sum = 0;
    if (!__builtin_add_overflow(value, delta, &sum)) return sum;
    return delta > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

}  // namespace platform
