/*
 * Checks what start-up settles and stores before the first screen: language, sound, the session
 * and game counts, and the choice between the consent screen and the menu. It also covers the
 * mapping of device languages and the GameManager calls that change settings or enter the extra
 * mode. Returning players are imitated by filling the preferences before start, which reads them.
 * Log lines and event values are compared in full, so their order and wording are part of what is
 * fixed here.
 */
#include <gtest/gtest.h>

#include "game/language.h"
#include "game/pref_keys.h"
#include "shell/game_manager.h"
#include "testing/headless_game.h"

namespace pairs {
namespace {

using headless::HeadlessGame;
using headless::HeadlessOptions;
namespace k = keys;

// Sets the device language alone, leaving the other options at their defaults.
HeadlessOptions device(const std::string& language) {
    HeadlessOptions o;
    o.systemLanguage = language;
    return o;
}

// Start-up routes to these whether or not their screens are built.
void ensureScenes(HeadlessGame& game) {
    // A scene the build lacks gets an empty builder, so that routing can be checked by scene name
    // alone.
    for (const char* name : {"Privacy", "Inicio"})
        if (!game.engine().hasScene(name))
            game.engine().registerScene(name, [](engine::Engine&) {});
}

// The game's own log lines, without the ad service's.
std::vector<std::string> gameLines(HeadlessGame& game) {
    std::vector<std::string> lines;
    // rfind with position 0 can match only at the start, so this drops lines that begin with
    // either prefix and keeps those that merely contain it.
    for (auto& t : game.log().texts())
        if (t.rfind("ads: ", 0) != 0 && t.rfind("scene ", 0) != 0) lines.push_back(t);
    return lines;
}

TEST(StartupTest, FirstRunOnAPortugueseDeviceSettlesEverythingAndAsksForConsent) {
    HeadlessGame game(device("pt"));
    ensureScenes(game);
    game.start();
    game.step();
    auto& p = game.prefs();
    EXPECT_EQ(p.getString(k::idioma), "pt");
    EXPECT_EQ(p.getString(k::sonido), "on");
    EXPECT_EQ(p.getInt(k::numsesiones), 1);
    // The key's presence shows that the zero was written, which the value by itself would not
    // prove.
    EXPECT_TRUE(p.hasKey(k::numpartidas));
    EXPECT_EQ(p.getInt(k::numpartidas), 0);
    // "Nuevo" marks a value settled on this run; the second-run test expects the same lines
    // without it.
    EXPECT_EQ(gameLines(game), (std::vector<std::string>{"Nuevo Idioma: pt", "Nuevo Sonido: on",
                                                         "NumSesiones: 1", "NumPartidas: 0"}));
    ASSERT_FALSE(game.events().empty());
    EXPECT_EQ(game.events()[0].name, "Iniciar Juego");
    EXPECT_EQ(game.events()[0].values,
              (platform::EventValues{{"sesiones", 1}, {"numpartidas", 0}}));
    EXPECT_EQ(game.scene(), "Privacy");
    EXPECT_NE(game.find("GameManager"), nullptr);
}

TEST(StartupTest, ASecondRunAfterConsentGoesToTheMenu) {
    HeadlessGame game(device("en"));
    auto& p = game.prefs();
    p.setString(k::idioma, "de");  // chosen in the settings on an English device
    p.setString(k::sonido, "off");
    p.setInt(k::numsesiones, 1);
    p.setInt(k::numpartidas, 3);
    p.setString(k::privacyconsent, "yes");
    ensureScenes(game);
    game.start();
    game.step();
    EXPECT_EQ(p.getString(k::idioma), "de");
    // The session count goes from 1 to 2, while the count of games played stays at 3 because none
    // was played.
    EXPECT_EQ(p.getInt(k::numsesiones), 2);
    EXPECT_EQ(gameLines(game),
              (std::vector<std::string>{"Idioma: de", "Sonido: off", "NumSesiones: 2",
                                        "NumPartidas: 3", "PrivacyConsent: yes"}));
    EXPECT_EQ(game.events()[0].values,
              (platform::EventValues{{"sesiones", 2}, {"numpartidas", 3}}));
    EXPECT_EQ(game.scene(), "Inicio");
}

TEST(StartupTest, TheGameManagerSurvivesSceneLoads) {
    HeadlessGame game;
    game.start();
    game.step(3);
    engine::Object* manager = game.find("GameManager");
    ASSERT_NE(manager, nullptr);
    manager->getComponent<GameManager>()->cambiarEscena("Inicio");
    game.step(2);
    // Compares addresses, so a new manager created by the loaded scene would not pass.
    EXPECT_EQ(game.find("GameManager"), manager);
}

TEST(LanguageTest, DeviceLanguagesMapToTheSixCodes) {
    struct Case {
        const char* system;
        const char* code;
    };
    // A region or encoding after the code is ignored, and a full English name such as "Portuguese"
    // is understood. "esperanto" must give "en" although it begins with "es", so matching the
    // first two letters is not enough.
    for (Case c : {Case{"pt", "pt"},
                   {"pt_BR", "pt"},
                   {"es-MX", "es"},
                   {"fr", "fr"},
                   {"de_AT.UTF-8", "de"},
                   {"it", "it"},
                   {"Portuguese", "pt"},
                   {"ca", "en"},
                   {"zh", "en"},
                   {"en", "en"},
                   {"", "en"},
                   {"esperanto", "en"},
                   {"C", "en"}})
        EXPECT_EQ(languageForSystem(c.system), c.code) << c.system;
}

TEST(GameManagerTest, SoundToggleAndExtraModeNavigation) {
    HeadlessGame game;
    game.start();
    game.step();
    auto* gm = game.find("GameManager")->getComponent<GameManager>();
    auto& p = game.prefs();
    gm->cambiarSonido();
    EXPECT_EQ(p.getString(k::sonido), "off");
    gm->cambiarSonido();
    EXPECT_EQ(p.getString(k::sonido), "on");
    // A value that is neither "on" nor "off" toggles to "on"; only "on" itself turns the sound
    // off.
    p.setString(k::sonido, "yes");
    gm->cambiarSonido();
    EXPECT_EQ(p.getString(k::sonido), "on");

    p.setInt(k::memoryPuzzleLevel, 7);
    p.setInt(k::memoryPuzzleScore, 950);
    // No frame runs after this call, so the checks see what it writes itself, before a scene load
    // could touch the values.
    gm->nivelExtraNew();
    EXPECT_EQ(p.getInt(k::memoryPuzzleLevel), 0);
    EXPECT_EQ(p.getInt(k::memoryPuzzleScore), 0);

    p.setInt(k::memoryPuzzleLevel, 4);
    p.setInt(k::memoryPuzzleScore, 320);
    gm->nivelExtraContinue();
    EXPECT_EQ(game.events().back().name, "Continuar Nivel");
    // The stored index 4 is reported as level 5 and is itself left unchanged.
    EXPECT_EQ(game.events().back().values, (platform::EventValues{{"nivel", 5}, {"puntos", 320}}));
    EXPECT_EQ(p.getInt(k::memoryPuzzleLevel), 4);
    EXPECT_EQ(p.getInt(k::memoryPuzzleScore), 320);
}

}  // namespace
}  // namespace pairs
