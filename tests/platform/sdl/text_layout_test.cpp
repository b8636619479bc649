/*
 * Checks how layoutText breaks text into lines, measures the resulting block and chooses a font
 * size when it may shrink. The tests hand it made-up font metrics, so every expected width and
 * height follows from character counts and no font has to be loaded. Each test builds its limits
 * with request(), lays out a text and compares the lines, the measures or the chosen size of the
 * returned block.
 */
#include "platform/sdl/text_layout.h"

#include <gtest/gtest.h>

namespace {

using sdl::LayoutRequest;

// Every character is half the size wide; lines are the size tall.
sdl::FontMetrics monospace() {
    sdl::FontMetrics m;
    // The product is formed before the halving, so rounding costs a line at most half a pixel: 3
    // characters at 5 px give 15 / 2 = 7, not 3 * 2 = 6.
    m.width = [](std::string_view line, int px) { return static_cast<int>(line.size()) * px / 2; };
    m.lineSkip = [](int px) { return px; };
    m.height = [](int px) { return px; };
    return m;
}

LayoutRequest request(int px, int maxWidth, int maxHeight = 0, bool shrink = false) {
    LayoutRequest r;
    r.fontPx = px;
    r.minFontPx = 4;
    r.maxWidth = maxWidth;
    r.maxHeight = maxHeight;
    r.shrinkToFit = shrink;
    return r;
}

TEST(TextLayout, WrapsAtSpacesAndKeepsExplicitBreaks) {
    struct Case {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    // At size 10 a character is 5 wide: "aa bb" takes 25 and fits in 30, while the whole text
    // takes 40. The 21-letter word takes 105 and has no space to break at, so it stays whole and
    // overflows.
    const Case cases[] = {
        {"aa bb cc", 100, {"aa bb cc"}},
        {"aa bb cc", 30, {"aa bb", "cc"}},
        {"aa bb cc", 20, {"aa", "bb", "cc"}},
        {"aa\nbb cc", 100, {"aa", "bb cc"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"averyveryverylongword x", 30, {"averyveryverylongword", "x"}},
    };
    for (const Case& c : cases) {
        auto block = sdl::layoutText(c.text, request(10, c.maxWidth), monospace());
        EXPECT_EQ(block.lines, c.lines) << c.text << " in " << c.maxWidth;
    }
}

TEST(TextLayout, BlockSizeFollowsTheLinesAndTheirSpacing) {
    auto r = request(10, 0);
    r.wrap = false;
    r.lineSpacing = 1.5f;
    auto block = sdl::layoutText("abcd\nab\nabc", r, monospace());
    EXPECT_EQ(block.width, 20);
    EXPECT_EQ(block.lineStep, 15);
    // The first line counts its own height and the two after it add one step each, which gives 40
    // rather than 3 * 15 = 45.
    EXPECT_EQ(block.height, 10 + 2 * 15);
}

TEST(TextLayout, ShrinkTakesTheLargestSizeThatFits) {
    // 10 characters at px 20 are 100 wide: too wide for 60 on one line, and two lines at 20
    // are 40 tall, more than 30.
    auto block = sdl::layoutText("abcd efghi", request(20, 60, 30, true), monospace());
    EXPECT_LE(block.width, 60);
    EXPECT_LE(block.height, 30);
    // One size larger, with shrinking off so that the size is kept, must break at least one limit;
    // otherwise the size found was not the largest.
    auto larger =
        sdl::layoutText("abcd efghi", request(block.fontPx + 1, 60, 30, false), monospace());
    EXPECT_TRUE(larger.width > 60 || larger.height > 30) << block.fontPx;
}

TEST(TextLayout, ShrinkStopsAtTheMinimumAndFittingTextKeepsItsSize) {
    auto tooBig =
        sdl::layoutText("abcdefghijklmnopqrstuvwxyz", request(20, 20, 10, true), monospace());
    // Even at 4 px the 26 letters are 52 wide, over the limit of 20, so the minimum set in
    // request() wins over fitting.
    EXPECT_EQ(tooBig.fontPx, 4);
    auto fits = sdl::layoutText("ab", request(20, 200, 100, true), monospace());
    EXPECT_EQ(fits.fontPx, 20);
}

}  // namespace
