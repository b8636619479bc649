/*
 * Checks how an advert fill setting is read from text and how its ratio decides whether an advert
 * fills. One test walks a table of accepted and rejected spellings; the other hands over a
 * scripted number source and counts how often it is asked.
 */
#include "platform/ads/ad_fill.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ParseAdFill, ReadsTheWordsAndRatiosFromZeroToOne) {
    struct Case {
        std::string_view text;
        std::optional<float> ratio;
    };
    const Case cases[] = {
        {"always", 1.0f},
        {"never", 0.0f},
        {"0.5", 0.5f},
        {"0", 0.0f},
        {"1", 1.0f},
        {"0.25", 0.25f},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"-0.1", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"0.5x", std::nullopt},
        {" 0.5", std::nullopt},
        {"Always", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto fill = parseAdFill(c.text);
        ASSERT_EQ(fill.has_value(), c.ratio.has_value()) << "'" << c.text << "'";
        if (fill) {
            EXPECT_FLOAT_EQ(fill->ratio, *c.ratio) << c.text;
        }
    }
}

TEST(DrawFill, DrawsOnlyForARatioStrictlyBetween) {
    int draws = 0;
    float next = 0.0f;
    const std::function<float()> uniform = [&] {
        ++draws;
        return next;
    };
    EXPECT_TRUE(drawFill({1.0f}, uniform));
    EXPECT_FALSE(drawFill({0.0f}, uniform));
    EXPECT_EQ(draws, 0);

    // The comparison is strict: under a ratio of 0.5 a draw of 0.49 fills, while a draw of exactly
    // 0.5 does not.
    next = 0.49f;
    EXPECT_TRUE(drawFill({0.5f}, uniform));
    next = 0.5f;
    EXPECT_FALSE(drawFill({0.5f}, uniform));
    EXPECT_EQ(draws, 2);
}

}  // namespace
}  // namespace platform
