#pragma once

#include <string>
#include <string_view>

namespace pairs {

// The letters that fill a grid in an interface language ("en", "es", "fr", "de", "it", "pt";
// anything else is English), in alphabetical order. Word lists use exactly these letters, so
// no letter of a word stands out for being one that fillers never use.
std::u32string alphabetFor(std::string_view language);

}  // namespace pairs
