#pragma once

#include <string>
#include <string_view>

namespace pairs {

// The interface language for a device language ("pt", "pt_BR", "French"...): one of
// "fr", "de", "it", "pt", "es", and "en" for everything else, unknown included.
std::string languageForSystem(std::string_view systemLanguage);

// Texts of one slot in the six languages; screens pick a column by the stored code.
struct Localized {
    const char* en;
    const char* es;
    const char* fr;
    const char* de;
    const char* it;
    const char* pt;

    // "es", "fr", "de", "it" and "pt" pick their text; any other code, "" included, English.
    const char* in(std::string_view code) const;
};

}  // namespace pairs
