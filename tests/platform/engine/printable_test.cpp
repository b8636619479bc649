// Log lines quote stored values and file contents; the terminal must see neither raw control
// bytes nor megabytes.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"

namespace {

TEST(PrintableTest, ControlBytesAndBrokenUtf8AreShownAsEscapes) {
    struct Case {
        std::string in, out;
    };
    // Well-formed UTF-8 passes unchanged unless it encodes a control character: c2 9b is valid,
    // yet both its bytes are escaped. The string with a zero byte needs its length given, or it
    // would end at "a". The literal before "2J" is split so that the 2 is not read as another hex
    // digit.
    for (const Case& c : {
             Case{"Idioma: es", "Idioma: es"},
             Case{"Ça «va» ñ 日本 😀", "Ça «va» ñ 日本 😀"},
             Case{std::string("a\0b", 3), "a\\x00b"},
             Case{"\x1b[31mred", "\\x1b[31mred"},
             Case{"line\nbreak\r\t", "line\\x0abreak\\x0d\\x09"},
             Case{"del\x7f", "del\\x7f"},
             Case{"c1 \xc2\x9b"
                  "2J",
                  "c1 \\xc2\\x9b2J"},
             Case{"bad \xff\xfe end", "bad \\xff\\xfe end"},
             Case{"cut \xe6\x97", "cut \\xe6\\x97"},
         }) {
        EXPECT_EQ(engine::printable(c.in), c.out) << c.in;
    }
}

TEST(PrintableTest, LongTextIsCutAndTheRestCounted) {
    const std::string huge(10'000'000, 'x');
    const std::string shown = engine::printable(huge, 100);
    EXPECT_EQ(shown, std::string(100, 'x') + "... (9999900 more bytes)");
    // Text exactly as long as the limit is not cut and gets no count.
    EXPECT_EQ(engine::printable(std::string(100, 'y'), 100), std::string(100, 'y'));
}

}  // namespace
