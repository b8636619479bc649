#include <gtest/gtest.h>

#include <random>

#include "platform/engine/services.h"

namespace {

// Seeded replays and scripts rely on these exact numbers: std::mt19937's, through the
// standard uniform distribution.
TEST(SeededRandom, DrawsStdMt19937sNumbers) {
    for (uint32_t seed : {0u, 1u, 7u, 4294967295u}) {
        engine::SeededRandom random(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 5000; ++i) {
            const int32_t from = i % 7 - 3, to = from + 1 + i % 90;
            std::uniform_int_distribution<int32_t> pick(from, to - 1);
            ASSERT_EQ(random.range(from, to), pick(reference)) << "seed " << seed << " #" << i;
            if (i % 10 != 0) continue;
            const float expected =
                static_cast<float>(reference() >> 8) / static_cast<float>((1u << 24) - 1);
            ASSERT_EQ(random.value(), expected);
        }
        EXPECT_EQ(random.range(5, 5), 5);
    }
}

}  // namespace
