#include "platform/engine/services.h"

namespace engine {

int32_t SeededRandom::range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int32_t> pick(minInclusive, maxExclusive - 1);
    return pick(generator_);
}

float SeededRandom::value() {
    // 24 bits make every float step from 0 to 1 equally likely, both ends included.
    return static_cast<float>(generator_() >> 8) / static_cast<float>((1u << 24) - 1);
}

}  // namespace engine
