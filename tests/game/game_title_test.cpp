/*
 * Checks that the packaging files and the title picture's recipe carry the same words as
 * kGameTitle in six languages. The files are read from the source tree at run time, so the tree
 * has to be present where it was built. The desktop entry becomes a map that is looked up by
 * localized key; the software centre test takes its expected texts from that map, while the other
 * two tests compare with kGameTitle directly.
 */
#include "game/game_title.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace pairs {
namespace {

const std::filesystem::path kSource = std::filesystem::path(__FILE__).parent_path() / "../..";
const char* const kLanguages[] = {"en", "es", "fr", "de", "it", "pt"};

// "Key" or "Key[xx]" to its value, for the lines of the desktop entry.
std::map<std::string, std::string> desktopEntry() {
    std::map<std::string, std::string> entry;
    std::ifstream in(kSource / "packaging/pairs.desktop");
    // Only the first '=' splits the line, so a value may hold more of them. Section headers and
    // lines without '=' are skipped, and a repeated key keeps its last value.
    for (std::string line; std::getline(in, line);)
        if (auto eq = line.find('='); eq != std::string::npos && line[0] != '[')
            entry[line.substr(0, eq)] = line.substr(eq + 1);
    return entry;
}

// English is the entry's default and carries no suffix: "Name" for en, "Name[es]" for es.
std::string localizedKey(const std::string& key, const std::string& language) {
    return language == "en" ? key : key + "[" + language + "]";
}

TEST(GameTitle, TheDesktopEntrySaysTheGamesNameAndItsWordsInSixLanguages) {
    const std::map<std::string, std::string> entry = desktopEntry();
    // A file that cannot be opened gives an empty map, not an error, so the test stops here.
    ASSERT_FALSE(entry.empty());
    for (const std::string language : kLanguages) {
        SCOPED_TRACE(language);
        const auto name = entry.find(localizedKey("Name", language));
        ASSERT_NE(name, entry.end());
        EXPECT_EQ(name->second, kGameTitle.in(language));
        for (const char* key : {"GenericName", "Comment", "Keywords"})
            EXPECT_TRUE(entry.contains(localizedKey(key, language))) << key;
    }
}

TEST(GameTitle, TheSoftwareCentreSaysWhatTheDesktopEntrySays) {
    std::map<std::string, std::string> entry = desktopEntry();
    std::ifstream in(kSource / "packaging/net.pairsgame.pairs.metainfo.xml");
    const std::string info{std::istreambuf_iterator<char>(in), {}};
    for (const std::string language : kLanguages) {
        SCOPED_TRACE(language);
        // The search is for exact text, so spacing and quotes count: es needs xml:lang="es" in the
        // tag, English needs a tag with no attribute.
        const std::string lang = language == "en" ? "" : " xml:lang=\"" + language + "\"";
        EXPECT_NE(
            info.find("<name" + lang + ">" + entry[localizedKey("Name", language)] + "</name>"),
            std::string::npos);
        EXPECT_NE(info.find("<summary" + lang + ">" + entry[localizedKey("Comment", language)] +
                            "</summary>"),
                  std::string::npos);
    }
}

TEST(GameTitle, TheTitlePictureSaysTheSameName) {
    std::ifstream in(kSource / "assets/pictures/menu.txt");
    const std::string recipe{std::istreambuf_iterator<char>(in), {}};
    // The words of the title's block: from the brace after its name to the closing one.
    const size_t name = recipe.find("localised titulo_ ");
    ASSERT_NE(name, std::string::npos);
    const size_t open = recipe.find('{', name), close = recipe.find('}', open);
    // This catches a missing opening brace too, since a search that starts at npos finds nothing.
    ASSERT_NE(close, std::string::npos);
    const std::string words = recipe.substr(open + 1, close - open - 1);
    for (const std::string language : kLanguages)
        EXPECT_NE(words.find(language + " \"" + kGameTitle.in(language) + "\""), std::string::npos)
            << language;
}

}  // namespace
}  // namespace pairs
