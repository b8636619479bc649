#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/services.h"

namespace {

// Seeded replays and scripts rely on these exact numbers: std::mt19937's, through the
// mapping of the desktop's standard library (GNU's) to a range, in every build.
#if defined(__GLIBCXX__)
TEST(SeededRandom, DrawsStdMt19937sNumbers) {
    for (uint32_t seed : {0u, 1u, 7u, 4294967295u}) {
        engine::SeededRandom random(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 5000; ++i) {
            const int32_t from = i % 7 - 3, to = i % 500 == 0 ? INT32_MAX : from + 1 + i % 90;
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
#endif

// The same seed deals the same game on the desktop and in the browser, whose standard
// library maps numbers to a range differently: these are the desktop's.
TEST(SeededRandom, ASeedGivesTheSameNumbersWhateverTheStandardLibrary) {
    engine::SeededRandom random(7);
    std::vector<int32_t> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(random.range(0, 100));
    drawn.push_back(random.range(-5, 5));
    drawn.push_back(random.range(INT32_MIN, INT32_MAX));
    EXPECT_EQ(drawn, (std::vector<int32_t>{7, 22, 77, 31, 43, 97, 72, 45, 4, -824578888}));
}

}  // namespace
