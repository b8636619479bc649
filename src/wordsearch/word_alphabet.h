#pragma once

#include <string>
#include <string_view>

namespace pairs {

// The letters that fill a grid in an interface language ("en", "es", "fr", "de", "it", "pt";
// anything else is English), in alphabetical order. Word lists use exactly these letters, so
// no letter of a word stands out for being one that fillers never use.
std::u32string alphabetFor(std::string_view language);

// The letters a word lays in a grid of `alphabet`, as printed word searches fold them: capitals,
// a letter the alphabet lacks without its accent, cedilla or tilde (Ç to C, Ã to A), ß and
// its capital ẞ as SS, and no hyphen, space or apostrophe ("GUARDA-CHUVA" lays GUARDACHUVA).
// The list the player reads keeps the word as it is spelt.
std::u32string gridLetters(std::u32string_view word, std::u32string_view alphabet);

}  // namespace pairs
