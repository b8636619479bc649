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
        bool quits;
    };
    for (Case c : {Case{"Inicio", "Inicio", true},
                   {"Privacy", "Privacy", false},
                   {"Records", "Inicio", false},
                   {"Settings", "Inicio", false},
                   {"SelectLevel", "Inicio", false}}) {
        HeadlessGame game(opening(c.scene));
        launch(game);
        game.pressBack();
        game.step(3);
        EXPECT_EQ(game.scene(), c.sceneAfter) << c.scene;
        EXPECT_EQ(game.engine().quitRequested(), c.quits) << c.scene;
    }
}

TEST(BackKeyTest, TheBackButtonsLeadToTheMenuInTheLanguage) {
    struct Case {
        const char* scene;
        const char* idioma;
        const char* label;
    };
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
