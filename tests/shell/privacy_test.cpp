/*
 * Runs the game headless from start-up and checks the consent screen: what an answer stores, which
 * scene follows, and what the two link buttons do with the configured web address. A test builds a
 * HeadlessGame, calls launch to reach the first screen, then acts mostly through tapAndSettle,
 * whose extra frame loads the requested scene before the checks. The first test alone names a data
 * folder, because a second game has to read what the first one stored.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "game/pref_keys.h"
#include "shell/privacy.h"
#include "shell_test_support.h"

namespace pairs {
namespace {

using headless::HeadlessGame;
using headless::HeadlessOptions;
using namespace shell_test;
namespace k = keys;

// A fresh data folder, removed afterwards.
struct DataDir {
    DataDir() {
        char name[] = "/tmp/pairs-privacy-XXXXXX";
        // mkdtemp overwrites the six X characters in place, so name has to be a writable array and
        // not a pointer to a literal. It returns null on failure, and path then stays empty.
        if (mkdtemp(name)) path = name;
    }
    ~DataDir() {
        // The overload taking an error_code reports failure through it; an exception leaving a
        // destructor would end the whole test process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

TEST(PrivacyTest, AcceptingStoresTheConsentAndLaterStartsGoToTheMenu) {
    // Declared before both games, so it is destroyed after them and the folder outlasts their use
    // of it.
    DataDir data;
    HeadlessOptions options;
    options.dataDir = data.path;
    {
        // This game lives in an inner block so that it is gone before the second one opens the
        // same folder.
        HeadlessGame game(options);
        launch(game);
        ASSERT_EQ(game.scene(), "Privacy");
        EXPECT_EQ(game.eventNames(),
                  (std::vector<std::string>{"Iniciar Juego", "Ver Privacy Policy"}));
        ASSERT_TRUE(tapAndSettle(game, "botonAceptar"));
        EXPECT_EQ(game.prefs().getString(k::privacyconsent), "yes");
        EXPECT_TRUE(game.log().has("PrivacyConsent: yes"));
        EXPECT_EQ(game.eventNames().back(), "Aceptar Privacy Policy");
        EXPECT_EQ(game.scene(), "Inicio");
    }
    HeadlessGame again(options);
    launch(again);
    EXPECT_EQ(again.scene(), "Inicio");
}

TEST(PrivacyTest, AnyOtherAnswerStoresNothingButStillLeadsToTheMenu) {
    // Consent is the exact string "yes": a capital letter or a trailing space counts as little as
    // "no".
    for (const char* answer : {"no", "", "Yes", "yes "}) {
        HeadlessGame game;
        launch(game);
        auto* privacy = game.engine().findObjectOfType<Privacy>();
        ASSERT_NE(privacy, nullptr);
        // Called on the component rather than through a button, so that an arbitrary answer can be
        // given. The step after it loads the scene the answer leads to.
        privacy->setPrivacyConsent(answer);
        game.step();
        EXPECT_FALSE(game.prefs().hasKey(k::privacyconsent)) << answer;
        // The event has the same name as after a real acceptance, so the stored key is what tells
        // the two apart.
        EXPECT_EQ(game.eventNames().back(), "Aceptar Privacy Policy") << answer;
        EXPECT_EQ(game.scene(), "Inicio") << answer;
    }
}

TEST(PrivacyTest, TheLinksOpenTheTwoPagesOfTheWebSite) {
    HeadlessGame game;
    launch(game);
    ASSERT_TRUE(tapAndSettle(game, "botonTerms"));
    ASSERT_TRUE(tapAndSettle(game, "botonPrivacy"));
    EXPECT_EQ(game.urlsOpened(),
              (std::vector<std::string>{"https://pairs.example.org/terms.html",
                                        "https://pairs.example.org/privacy_policy.html"}));
    EXPECT_EQ(game.scene(), "Privacy");
}

TEST(PrivacyTest, APageThatCannotBeOpenedIsGivenByItsAddress) {
    HeadlessGame game;
    launch(game);
    ASSERT_TRUE(tapAndSettle(game, "botonTerms"));
    EXPECT_FALSE(game.visible("linkNotice")) << "the browser took it";

    // From here on opening a page fails, which is what brings up the notice with the address.
    game.setBrowser(false);
    ASSERT_TRUE(tapAndSettle(game, "botonPrivacy"));
    ASSERT_TRUE(game.visible("linkNotice"));
    EXPECT_EQ(game.text("linkAddress"), "https://pairs.example.org/privacy_policy.html");
    EXPECT_EQ(game.scene(), "Privacy");
    ASSERT_TRUE(tapAndSettle(game, "botonAceptar")) << "the notice covers no button";
    EXPECT_EQ(game.scene(), "Inicio");
}

TEST(PrivacyTest, AnUnsafeWebSiteAddressOpensNothingAndLogsAnError) {
    for (const char* address : {"http://pairs.example.org", "javascript:alert(1)",
                                "https://pairs.example.org/x?y=1", ""}) {
        HeadlessOptions options;
        options.deployment.webSiteAddress = address;
        HeadlessGame game(options);
        launch(game);
        ASSERT_TRUE(tapAndSettle(game, "botonTerms"));
        ASSERT_TRUE(tapAndSettle(game, "botonPrivacy"));
        EXPECT_TRUE(game.urlsOpened().empty()) << address;
        long errors = 0;
        for (auto& line : game.log().lines()) errors += line.level == engine::LogLevel::error;
        // One error for each of the two taps, which also means that start-up itself logs none.
        EXPECT_EQ(errors, 2) << address;
    }
}

}  // namespace
}  // namespace pairs
