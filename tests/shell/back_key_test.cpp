/*
 * Presses the back key on the shell's screens and checks where it leads. On the menu it opens a
 * dialog that asks before quitting, on the privacy screen it changes nothing, and from the
 * records, settings and level screens it returns to the menu. The on-screen back buttons are
 * checked for the same return and for their label in the stored language. Scenes and languages are
 * set before launch, and the game is stepped after a key press so that its effect can show.
 */
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace pairs {
namespace {

using headless::HeadlessGame;
using namespace shell_test;

TEST(BackKeyTest, EachScreenAnswersTheBackKeyInItsOwnWay) {
    struct Case {
        const char* scene;
        const char* sceneAfter;
        bool asks;
    };
    for (Case c : {Case{"Inicio", "Inicio", true},
                   {"Privacy", "Privacy", false},
                   {"Records", "Inicio", false},
                   {"Settings", "Inicio", false},
                   {"SelectLevel", "Inicio", false}}) {
        HeadlessGame game(opening(c.scene));
        launch(game);
        game.pressBack();
        // Several frames are stepped because the key may change the scene; where only the dialog
        // is awaited, the other test steps once.
        game.step(3);
        EXPECT_EQ(game.scene(), c.sceneAfter) << c.scene;
        EXPECT_EQ(game.visible("Canvas/quitDialog/Content"), c.asks) << c.scene;
        // On the menu the key only asks: no screen may request the quit from a single press.
        EXPECT_FALSE(game.engine().quitRequested()) << c.scene;
    }
}

TEST(BackKeyTest, TheMenuAsksBeforeQuittingAndBackAgainStays) {
    struct Case {
        const char* idioma;
        const char* question;
        const char* quit;
    };
    for (Case c : {Case{"en", "Quit the game?", "Quit"},
                   {"de", "Spiel beenden?", "Beenden"},
                   {"es", "¿Salir del juego?", "Salir"}}) {
        HeadlessGame game(opening("Inicio"));
        game.prefs().setString("idioma", c.idioma);
        launch(game);
        game.pressBack();
        game.step();
        EXPECT_EQ(game.text("Canvas/quitDialog/Content/Card/Question"), c.question);
        EXPECT_EQ(game.text("botonQuitGame"), c.quit);
        // Back once more is "no": the menu stays and still answers.
        game.pressBack();
        game.step();
        EXPECT_FALSE(game.visible("Canvas/quitDialog/Content")) << c.idioma;
        // A tap that still opens the records shows that the closed dialog no longer stands in the
        // way of the menu's buttons.
        ASSERT_TRUE(tapAndSettle(game, "botonRecords")) << c.idioma;
        EXPECT_EQ(game.scene(), "Records");
        EXPECT_FALSE(game.engine().quitRequested());
    }
    // The same dialog answered by its buttons: Stay hides it, the key opens it again, and only
    // then does Quit request the end of the game.
    HeadlessGame game(opening("Inicio"));
    launch(game);
    game.pressBack();
    game.step();
    ASSERT_TRUE(game.tap("botonStay"));
    EXPECT_FALSE(game.visible("Canvas/quitDialog/Content"));
    game.pressBack();
    game.step();
    ASSERT_TRUE(game.tap("botonQuitGame"));
    EXPECT_TRUE(game.engine().quitRequested());
}

TEST(BackKeyTest, TheBackButtonsLeadToTheMenuInTheLanguage) {
    struct Case {
        const char* scene;
        const char* idioma;
        const char* label;
    };
    // The last row stores a language code the game has no texts for and expects the English label.
    for (Case c : {Case{"Records", "fr", "« Retour"},
                   {"Settings", "de", "« Zurück"},
                   {"SelectLevel", "pt", "« Voltar"},
                   {"Records", "xx", "« Back"}}) {
        HeadlessGame game(opening(c.scene));
        game.prefs().setString("idioma", c.idioma);
        launch(game);
        EXPECT_EQ(game.text("botonBack"), c.label) << c.scene;
        ASSERT_TRUE(tapAndSettle(game, "botonBack")) << c.scene;
        EXPECT_EQ(game.scene(), "Inicio") << c.scene;
    }
}

}  // namespace
}  // namespace pairs
