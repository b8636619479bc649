/*
 * Settles which of the six languages to use and picks texts and pictures by it. currentLanguage()
 * filters the stored code for both the picture names and the title, while languageForSystem()
 * steps in for the title when nothing is stored.
 */
#include "game/language.h"

#include <algorithm>
#include <cctype>

#include "game/game_title.h"
#include "game/pref_keys.h"
#include "game/services.h"

namespace pairs {

std::string languageForSystem(std::string_view system) {
    std::string lower(system);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Name {
        const char* code;
        const char* name;
    };
    static const Name known[] = {{"fr", "french"},
                                 {"de", "german"},
                                 {"it", "italian"},
                                 {"pt", "portuguese"},
                                 {"es", "spanish"}};
    for (const Name& k : known) {
        // The code must stand alone or end at a separator: "pt_BR" becomes "pt_br" and matches
        // "pt", while "est" goes on with a letter and falls through to "en".
        bool isCode = lower.size() >= 2 && lower.compare(0, 2, k.code) == 0 &&
                      (lower.size() == 2 || lower[2] == '_' || lower[2] == '-' || lower[2] == '.');
        if (isCode || lower == k.name) return k.code;
    }
    return "en";
}

const char* Localized::in(std::string_view code) const {
    if (code == "es") return es;
    if (code == "fr") return fr;
    if (code == "de") return de;
    if (code == "it") return it;
    if (code == "pt") return pt;
    return en;
}

bool isInterfaceLanguage(std::string_view code) {
    for (const char* known : {"en", "es", "fr", "de", "it", "pt"})
        if (code == known) return true;
    return false;
}

std::string currentLanguage(engine::Engine& engine) {
    std::string code = prefs(engine).getString(keys::idioma);
    // Picture names are made from the code: an unknown one would name none of them.
    return code.empty() || isInterfaceLanguage(code) ? code : "en";
}

engine::Picture localizedPicture(engine::Engine& engine, std::string_view base) {
    // With no language stored the code is empty, and the name asked for is `base` alone.
    return engine.picture(std::string(base) + currentLanguage(engine));
}

// A button without an image of its own is left as it is.
void setLocalizedPicture(const engine::Button& button, std::string_view base) {
    if (auto* image = button.object().getComponent<engine::Image>())
        image->picture = localizedPicture(button.object().engine(), base);
}

std::string gameTitle(engine::Engine& engine) {
    const std::string stored = currentLanguage(engine);
    // Only an empty code leads to the device's language; an unknown stored one has already become
    // "en".
    return kGameTitle.in(stored.empty() ? languageForSystem(engine.systemLanguage()) : stored);
}

}  // namespace pairs
