// Numbers read from scripts, options and settings, the same through either library path: the
// browser build has no floating-point from_chars and reads them through strtod.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/engine/decimal_text.h"

namespace {

// No value means that the whole text must be refused, not read up to its first bad character.
struct Case {
    const char* text;
    std::optional<double> value;
};

// strtod by itself would take "+1", " 1" and "0x10", so these rows hold that path to the stricter
// rule.
const Case kCases[] = {
    {"1.5", 1.5},
    {"-2", -2},
    {"0", 0},
    {"1e3", 1000},
    {".5", 0.5},
    {"2.", 2},
    {"", std::nullopt},
    {"+1", std::nullopt},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"0x10", std::nullopt},
    {"1.5x", std::nullopt},
    {"abc", std::nullopt},
    {"--1", std::nullopt},
    {"1e", std::nullopt},
    {"1,5", std::nullopt},
};

TEST(DecimalText, BothPathsReadTheSameNumbersAndRefuseTheSameTexts) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(engine::decimalText<double>(c.text), c.value);
        EXPECT_EQ(engine::decimalTextByStrtod(c.text, std::numeric_limits<double>::max()), c.value);
    }
}

TEST(DecimalText, ANumberTooLargeForTheTypeIsRefused) {
    // The largest float is about 3.4e38, so 1e39 fits a double but not a float; the strtod path
    // learns this from the limit it is given. 1e400 is too large even for a double.
    EXPECT_FALSE(engine::decimalText<float>("1e39"));
    EXPECT_FALSE(engine::decimalTextByStrtod("1e39", std::numeric_limits<float>::max()));
    EXPECT_FALSE(engine::decimalText<double>("1e400"));
    EXPECT_FALSE(engine::decimalTextByStrtod("1e400", std::numeric_limits<double>::max()));
    EXPECT_EQ(engine::decimalText<float>("3e38"), 3e38f);
}

TEST(DecimalText, TheShortestTextReadsBackAsTheSameFloat) {
    // Values such as 0.1f have no exact binary form, yet their short text must read back as the
    // very same float, and both writers must agree on that text.
    for (float value : {0.1f, 0.5f, 1.0f, 3.14159f, 1e6f, 1e-5f, -2.25f, 0.3f, 123456.7f}) {
        SCOPED_TRACE(value);
        const std::string text = engine::shortestText(value);
        EXPECT_EQ(engine::decimalText<float>(text), value) << text;
        EXPECT_EQ(engine::shortestTextBySnprintf(value), text);
    }
}

}  // namespace
