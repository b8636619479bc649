/*
 * Pins the exact text of one event line: how a string is escaped for JSON, how a time point
 * becomes UTC text, and how both are joined with a session number and optional values. The first
 * two tests run tables through jsonString and isoUtcMillis. The rest compare whole eventLine
 * results, so even a changed space or member order fails.
 */
#include "platform/analytics/event_line.h"

#include <gtest/gtest.h>

#include <chrono>

namespace platform {
namespace {

using namespace std::chrono;

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsUtf8) {
    struct Case {
        std::string_view text;
        std::string_view json;
    };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"", R"("")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"a\nb\tc\rd", R"("a\nb\tc\rd")"},
        {"\b\f", R"("\b\f")"},
        {std::string_view("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
        {"\x7f/", "\"\x7f/\""},
        {"Ñandú « € 😀", "\"Ñandú « € 😀\""},
        // Broken UTF-8: a stray byte, a cut sequence, an overlong slash, a surrogate.
        {"a\xff"
         "b",
         R"("a\ufffdb")"},
        {"\xe2\x82", R"("\ufffd\ufffd")"},
        {"\xc0\xaf", R"("\ufffd\ufffd")"},
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.json;
}

TEST(IsoUtcMillis, FormatsUtcWithMillisecondsTruncated) {
    struct Case {
        system_clock::time_point time;
        std::string_view text;
    };
    const auto day = [](year_month_day date) { return system_clock::time_point(sys_days(date)); };
    // Extra digits are cut, not rounded: 999999us reads .999, where rounding up would move the
    // text to the next day. A time before the epoch goes down to the millisecond it lies in, so
    // -1ms is the end of 1969.
    const Case cases[] = {
        {system_clock::time_point{}, "1970-01-01T00:00:00.000Z"},
        {day(2026y / 12 / 23) + 1h + 52min + 51s + 123ms, "2026-12-23T01:52:51.123Z"},
        {day(2024y / 2 / 29) + 23h + 59min + 59s + 999999us, "2024-02-29T23:59:59.999Z"},
        {system_clock::time_point{} - 1ms, "1969-12-31T23:59:59.999Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(isoUtcMillis(c.time), c.text);
}

TEST(EventLine, NameOnlyEventHasNoValuesMember) {
    EXPECT_EQ(eventLine(system_clock::time_point{}, 3, "Ver Records", nullptr),
              R"({"time": "1970-01-01T00:00:00.000Z", "session": 3, "name": "Ver Records"})");
}

TEST(EventLine, ValuesKeepTheirOrderAndRepeatedKeysFold) {
    // The second "zeta" replaces the value 1 with 7 but keeps the first one's place, ahead of
    // "alfa".
    const EventValues values{{"zeta", 1}, {"alfa", INT32_MIN}, {"zeta", 7}, {"mid", INT32_MAX}};
    EXPECT_EQ(eventLine(system_clock::time_point{}, -2, "x", &values),
              R"({"time": "1970-01-01T00:00:00.000Z", "session": -2, "name": "x", )"
              R"("values": {"zeta": 7, "alfa": -2147483648, "mid": 2147483647}})");
}

TEST(EventLine, EmptyValuesStillGiveAValuesMember) {
    const EventValues none;
    // A pointer to an empty list differs from a null pointer, which leaves the member out.
    EXPECT_EQ(eventLine(system_clock::time_point{}, 1, "e", &none),
              R"({"time": "1970-01-01T00:00:00.000Z", "session": 1, "name": "e", "values": {}})");
}

}  // namespace
}  // namespace platform
