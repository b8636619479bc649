#pragma once

#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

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

// True for the six interface languages' codes: "en", "es", "fr", "de", "it", "pt".
bool isInterfaceLanguage(std::string_view code);

// The stored interface language code ("idioma"); "" when none is stored, and "en", the
// default, when the store holds anything but one of the six.
std::string currentLanguage(engine::Engine& engine);

// The packaged picture `base` followed by the stored language code ("titulo_" -> titulo_de).
engine::Picture localizedPicture(engine::Engine& engine, std::string_view base);

// Gives the button's own image the localised picture of `base`.
void setLocalizedPicture(const engine::Button& button, std::string_view base);

}  // namespace pairs
