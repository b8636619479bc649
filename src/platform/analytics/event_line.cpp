/*
 * Turns one analytics event into one line of JSON text. eventLine builds it from left to right:
 * isoUtcMillis gives the time, jsonString quotes the name and the keys, and distinctValues folds
 * repeated keys before the values are printed. Because jsonString escapes control characters, no
 * raw line break can get into the result, so a caller may separate events with '\n'. Nothing here
 * keeps state between calls.
 */
#include "platform/analytics/event_line.h"

#include <cstdio>

namespace platform {

namespace {

// Length of the valid UTF-8 sequence starting at `at`, or 0 if the bytes there are not one.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        // 0x80 to 0xC1 and 0xF5 upward cannot begin a multi-byte sequence. ASCII would land here
        // too, but jsonString never passes it.
        return 0;
    }
    // Must come before the reads below: a sequence cut off by the end of the text would otherwise
    // be read past it.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

std::string jsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8Length(text, i);
            if (length == 0) {
                out += "\\ufffd";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

std::string isoUtcMillis(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // floor, unlike a cast, rounds down before 1970 too, which keeps the clock part non-negative:
    // 1.5 ms before the epoch becomes -2 ms, then day -1 and 23:59:59.998.
    const auto millis = floor<milliseconds>(time);
    const auto day = floor<days>(millis);
    const year_month_day date{day};
    const hh_mm_ss clock{millis - day};
    char text[40];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

EventValues distinctValues(const EventValues& values) {
    EventValues out;
    out.reserve(values.size());
    for (const auto& [key, value] : values) {
        bool seen = false;
        // A linear search that overwrites in place, so the first position survives: a=1, b=2, a=3
        // gives a=3, b=2.
        for (auto& kept : out) {
            if (kept.first == key) {
                kept.second = value;
                seen = true;
                break;
            }
        }
        if (!seen) out.emplace_back(key, value);
    }
    return out;
}

std::string eventLine(std::chrono::system_clock::time_point time, std::int32_t session,
                      std::string_view name, const EventValues* values) {
    std::string line = "{\"time\": \"" + isoUtcMillis(time) +
                       "\", \"session\": " + std::to_string(session) +
                       ", \"name\": " + jsonString(name);
    // A null pointer leaves the member out, while an empty list still writes "values": {}.
    if (values != nullptr) {
        line += ", \"values\": {";
        bool first = true;
        for (const auto& [key, value] : distinctValues(*values)) {
            if (!first) line += ", ";
            first = false;
            line += jsonString(key) + ": " + std::to_string(value);
        }
        line += '}';
    }
    line += '}';
    return line;
}

}  // namespace platform
