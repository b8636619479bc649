#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pairs {

// The characters of UTF-8 text, or none when it is not well-formed UTF-8: a stray or missing
// continuation byte, an overlong form, a surrogate or a value past U+10FFFF.
std::optional<std::u32string> decodeUtf8(std::string_view text);

// Offset of the first byte that breaks UTF-8 in `text`, or none when it is well formed.
std::optional<size_t> firstBadUtf8Byte(std::string_view text);

std::string encodeUtf8(std::u32string_view text);
// Adds one character's UTF-8 bytes to `out`.
void appendUtf8(std::string& out, char32_t character);
std::string encodeUtf8(char32_t character);

// Upper case of every letter the C library's Unicode tables know a capital for (Latin, Greek,
// Cyrillic and the rest); a letter without a single capital, ß included, stays as it is.
char32_t upperCase(char32_t character);
std::u32string upperCase(std::u32string_view text);

}  // namespace pairs
