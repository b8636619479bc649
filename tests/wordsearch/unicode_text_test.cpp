#include <gtest/gtest.h>

#include <string>

#include "wordsearch/unicode_text.h"

namespace pairs {
namespace {

TEST(Utf8, DecodesAndEncodesEveryLength) {
    const std::string text = "Ñandú Käse € 😀";
    const auto decoded = decodeUtf8(text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, U"Ñandú Käse € 😀");
    EXPECT_EQ(decoded->size(), 14u);
    EXPECT_EQ(encodeUtf8(*decoded), text);
}

TEST(Utf8, RefusesMalformedSequencesAtTheirFirstByte) {
    struct Case {
        std::string text;
        size_t bad;
    };
    const Case cases[] = {
        {"AB\x80", 2},            // stray continuation byte
        {"A\xC3(", 1},            // lead byte without its continuation
        {"\xC0\xAF", 0},          // overlong '/'
        {"\xE0\x80\xAF", 0},      // overlong in three bytes
        {"ok\xED\xA0\x80", 2},    // surrogate
        {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
        {"\xE2\x82", 0},          // cut short at the end
        {"\xFF", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(firstBadUtf8Byte(c.text), c.bad);
        EXPECT_FALSE(decodeUtf8(c.text));
    }
    EXPECT_EQ(firstBadUtf8Byte("plain ñ"), std::nullopt);
}

TEST(UpperCase, LettersOfTheSixLanguages) {
    const std::u32string small = U"azàéñçäöüœÿłž";
    EXPECT_EQ(upperCase(small), U"AZÀÉÑÇÄÖÜŒŸŁŽ");
    // No single capital: ß stays; signs and capitals are left alone.
    EXPECT_EQ(upperCase(U"ß÷1-ÑA"), U"ß÷1-ÑA");
}

}  // namespace
}  // namespace pairs
