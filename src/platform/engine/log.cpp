/*
 * Prepares text for log lines. printable() walks the input, asks printableLength() whether a whole
 * character starts at the current byte, and copies that character or escapes the one byte;
 * logPrefix() gives the level's text.
 */
#include "platform/engine/log.h"

namespace engine {
namespace {

// Length of the UTF-8 sequence at `at` when it is a printable character, else 0.
std::size_t printableLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : 0;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead == 0xC2) {
        length = 2;
        low = 0xA0;  // U+0080 to U+009F are controls
    } else if (lead >= 0xC3 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // These narrower bounds reject overlong forms (0xE0, 0xF0), surrogates (0xED) and values
        // above U+10FFFF (0xF4).
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // 0x80 to 0xC1 and 0xF5 upward cannot start a valid sequence.
        return 0;
    }
    // The length is tested first, so that byte(at + 1) is not read past the end.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string printable(std::string_view text, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t i = 0;
    // The limit counts output bytes and is tested before each step, so the last character or
    // escape may pass it by up to three bytes.
    while (i < text.size() && out.size() < limit) {
        if (const std::size_t length = printableLength(text, i)) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        // Only one byte is used up, so the next one is judged afresh; 0x1b becomes \x1b.
        const auto c = static_cast<unsigned char>(text[i++]);
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xf];
    }
    // This counts input bytes left over, not the length they would have once escaped.
    if (i < text.size()) out += "... (" + std::to_string(text.size() - i) + " more bytes)";
    return out;
}

std::string_view logPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::info:
            return "info: ";
        case LogLevel::warning:
            return "warning: ";
        case LogLevel::error:
            return "error: ";
    }
    return "info: ";
}

}  // namespace engine
