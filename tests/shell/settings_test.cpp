/*
 * Drives the settings screen by its buttons and checks both the stored value and the redrawn
 * screen. A change of sound or language writes the preference and loads the same scene again, so
 * the new labels come from a fresh start of the screen. That is why a tap is followed by one more
 * step: tapAndSettle covers the load, and the step covers the start.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/pref_keys.h"
#include "shell_test_support.h"

namespace pairs {
namespace {

using headless::HeadlessGame;
using namespace shell_test;
namespace k = keys;

// Counts exact matches, which lets a test tell a reload that was reported from one that was not.
long count(const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name);
}

TEST(SettingsTest, TheSoundButtonShowsAndTogglesTheStoredSetting) {
    HeadlessGame game(opening("Settings"));
    game.prefs().setString(k::idioma, "de");
    game.prefs().setString(k::sonido, "on");
    launch(game);
    EXPECT_EQ(game.picture("botonSound"), "botonsonido_on");
    EXPECT_EQ(game.text("botonSound"), "Geräusche: Ja");

    ASSERT_TRUE(tapAndSettle(game, "botonSound"));
    game.step();
    EXPECT_EQ(game.prefs().getString(k::sonido), "off");
    // The scene name is unchanged by the reload, so the picture and text below are what prove the
    // redraw.
    EXPECT_EQ(game.scene(), "Settings");
    EXPECT_EQ(game.picture("botonSound"), "botonsonido_off");
    EXPECT_EQ(game.text("botonSound"), "Geräusche: Nein");
}

TEST(SettingsTest, ChoosingFrenchRedrawsTheScreenInFrench) {
    HeadlessGame game(opening("Settings"));
    game.prefs().setString(k::idioma, "en");
    launch(game);
    EXPECT_EQ(game.text("botonBack"), "« Back");
    EXPECT_EQ(game.text("botonSound"), "Sounds: Yes");

    ASSERT_TRUE(tapAndSettle(game, "botonFR"));
    game.step();
    EXPECT_EQ(game.prefs().getString(k::idioma), "fr");
    EXPECT_EQ(game.text("botonBack"), "« Retour");
    EXPECT_EQ(game.text("botonSound"), "Sons: Oui");
    EXPECT_EQ(game.picture("tituloSettings"), "titulosettings_fr");
}

TEST(SettingsTest, TheTestAdvertsSpeakTheSettledLanguageAndFollowAChange) {
    headless::HeadlessOptions options = opening("Settings");
    // No language is stored in this test, so start-up settles on the device's.
    options.systemLanguage = "de";
    options.adFill = "always";
    HeadlessGame game(options);
    launch(game);
    ASSERT_TRUE(game.ads().bannerShowing());
    EXPECT_EQ(game.text("AdBannerText"), "Dies ist ein Testbanner (1080\u00A0×\u00A0150).");
    EXPECT_EQ(game.text("AdBadge"), "Testanzeige");

    ASSERT_TRUE(tapAndSettle(game, "botonFR"));
    game.step();
    EXPECT_EQ(game.text("AdBannerText"), "Ceci est une bannière de test de 1080\u00A0×\u00A0150.");
    EXPECT_EQ(game.text("AdBadge"), "Annonce de test");
}

TEST(SettingsTest, EveryLanguageButtonStoresItsCodeAndEveryReloadIsReported) {
    const std::pair<const char*, const char*> buttons[] = {{"botonEN", "en"}, {"botonES", "es"},
                                                           {"botonFR", "fr"}, {"botonDE", "de"},
                                                           {"botonIT", "it"}, {"botonPT", "pt"}};
    HeadlessGame game(opening("Settings"));
    launch(game);
    EXPECT_EQ(count(game.eventNames(), "Ver Settings"), 1);
    // Starts at the one report made by launch. It is raised before each comparison, so the first
    // button expects 2, the sixth 7 and the repeated tap at the end 8.
    long reloads = 1;
    for (auto [button, code] : buttons) {
        ASSERT_TRUE(tapAndSettle(game, button)) << button;
        game.step();
        EXPECT_EQ(game.prefs().getString(k::idioma), code);
        EXPECT_EQ(count(game.eventNames(), "Ver Settings"), ++reloads) << button;
    }
    // Choosing the language in use still stores it and reloads.
    ASSERT_TRUE(tapAndSettle(game, "botonPT"));
    game.step();
    EXPECT_EQ(count(game.eventNames(), "Ver Settings"), ++reloads);
}

}  // namespace
}  // namespace pairs
