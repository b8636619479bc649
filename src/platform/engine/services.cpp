#include "platform/engine/services.h"

namespace engine {

int32_t SeededRandom::range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Lemire's multiply-and-reject mapping, written out: it is what the desktop's standard
    // library does for std::uniform_int_distribution, and the browser's library maps
    // differently, so a seed would deal another game there.
    const uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(minInclusive);
    uint64_t product = uint64_t{generator_()} * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = uint64_t{generator_()} * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int32_t>(static_cast<uint32_t>(minInclusive) +
                                static_cast<uint32_t>(product >> 32));
}

float SeededRandom::value() {
    // 24 bits make every float step from 0 to 1 equally likely, both ends included.
    return static_cast<float>(generator_() >> 8) / static_cast<float>((1u << 24) - 1);
}

}  // namespace engine
