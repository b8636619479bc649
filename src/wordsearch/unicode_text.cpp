/*
 * Converts between UTF-8 and UTF-32 and makes letters upper case. firstBadUtf8Byte and decodeUtf8
 * both step through the text with decodeOne, so they agree on what is well formed; one reports
 * where the text goes wrong, the other gives up on it. Upper-casing maps one character to one
 * character, with the C library's tables used beyond ASCII.
 */
#include "wordsearch/unicode_text.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

namespace pairs {
namespace {

struct Decoded {
    char32_t character;
    size_t length;  // 0: not well formed
};

// The character that starts at `at`; the tables of well-formed sequences in the Unicode
// standard (chapter 3) decide, so overlongs and surrogates are refused by their first bytes.
Decoded decodeOne(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    size_t length = 0;
    char32_t value = 0;
    // Narrowed for four lead bytes: E0 needs at least A0, since smaller values fit in two bytes;
    // ED stops at 9F, before the surrogates at D800; F0 needs at least 90, the start of 10000; F4
    // stops at 8F, so the value can't pass 10FFFF.
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out, as they could only spell characters that fit in one byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {0, 0};
    }
    // Checked before the loop, so a sequence cut off by the end of the text is refused without
    // reading past it.
    if (at + length > text.size()) return {0, 0};
    for (size_t i = 1; i < length; ++i) {
        const uint8_t b = byte(at + i);
        const uint8_t lo = i == 1 ? low : 0x80, hi = i == 1 ? high : 0xBF;
        if (b < lo || b > hi) return {0, 0};
        // Each further byte adds six bits: for C3 A9 the value goes from 3 to 3 << 6 | 29 = E9 in
        // hexadecimal, the letter é.
        value = value << 6 | (b & 0x3F);
    }
    return {value, length};
}

}  // namespace

std::optional<size_t> firstBadUtf8Byte(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const Decoded d = decodeOne(text, at);
        // The offset is that of the sequence's first byte, even if a later byte is the wrong one:
        // for "a" followed by C3 28 it is 1.
        if (d.length == 0) return at;
        at += d.length;
    }
    return std::nullopt;
}

std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string out;
    // A character takes at least one byte, so the byte count is enough room for the whole result.
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const Decoded d = decodeOne(text, at);
        if (d.length == 0) return std::nullopt;
        out.push_back(d.character);
        at += d.length;
    }
    return out;
}

// Expects a valid character and doesn't test for surrogates or values above 10FFFF. The euro sign,
// 20AC, takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encodeUtf8(char32_t c) {
    std::string out;
    appendUtf8(out, c);
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

namespace {

// The C library's Unicode tables, whatever locale the program runs in.
locale_t unicodeLocale() {
    // Made on the first call and kept for the rest of the run. It is null if the system has
    // neither locale, so callers must test it.
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        return l ? l : newlocale(LC_CTYPE_MASK, "en_US.UTF-8", locale_t{});
    }();
    return locale;
}

}  // namespace

char32_t upperCase(char32_t c) {
    if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 0x20 : c;
    const locale_t locale = unicodeLocale();
    // Without a locale, letters beyond ASCII stay as they are.
    if (!locale || c > 0x10FFFF) return c;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}

std::u32string upperCase(std::u32string_view text) {
    std::u32string out(text);
    // Each character is replaced in place, so the length stays the same and positions in the text
    // remain valid.
    for (char32_t& c : out) c = upperCase(c);
    return out;
}

}  // namespace pairs
