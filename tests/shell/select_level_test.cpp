#include <gtest/gtest.h>

#include "game/pref_keys.h"
#include "shell_test_support.h"

namespace pairs {
namespace {

using headless::HeadlessGame;
using namespace shell_test;
namespace k = keys;

TEST(SelectLevelTest, TheContinueButtonNamesTheStoredLevelCountedFromOne) {
    struct Case {
        const char* idioma;
        bool stored;
        int index;
        const char* text;
    };
    // Index 4 reads as level 5 and 11 as 12. A missing key gives the same label as a stored 0, so
    // a new player is offered level 1.
    for (Case c : {Case{"en", true, 4, "Continue Game\nLevel: 5"},
                   {"en", true, 0, "Continue Game\nLevel: 1"},
                   {"en", false, 0, "Continue Game\nLevel: 1"},
                   {"de", true, 11, "Weiterspielen\nStufe: 12"}}) {
        HeadlessGame game(opening("SelectLevel"));
        game.prefs().setString(k::idioma, c.idioma);
        if (c.stored) game.prefs().setInt(k::memoryPuzzleLevel, c.index);
        launch(game);
        EXPECT_EQ(game.text("botonContinue"), c.text) << c.index;
    }
}

TEST(SelectLevelTest, ScreenIsReportedAndLabelledInTheLanguage) {
    HeadlessGame game(opening("SelectLevel"));
    game.prefs().setString(k::idioma, "it");
    launch(game);
    EXPECT_EQ(game.eventNames().back(), "Ver Seleccionar Nivel");
    EXPECT_EQ(game.text("botonBack"), "« Indietro");
    EXPECT_EQ(game.text("botonNew"), "Nuovo Gioco");
    EXPECT_EQ(game.picture("titulo"), "fondo_nivelextra");  // the scene's own picture
}

TEST(SelectLevelTest, NewGameDiscardsTheStoredProgress) {
    HeadlessGame game(opening("SelectLevel"));
    standInGameScenes(game);
    game.prefs().setInt(k::memoryPuzzleLevel, 7);
    game.prefs().setInt(k::memoryPuzzleScore, 950);
    launch(game);
    ASSERT_TRUE(tapAndSettle(game, "botonNew"));
    EXPECT_EQ(game.scene(), "Memory game levels");
    // Level and score go back together; a score kept from the old run would carry over into the
    // new one.
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), 0);
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), 0);
}

TEST(SelectLevelTest, ContinueKeepsTheProgressAndReportsIt) {
    HeadlessGame game(opening("SelectLevel"));
    standInGameScenes(game);
    game.prefs().setInt(k::memoryPuzzleLevel, 2);
    game.prefs().setInt(k::memoryPuzzleScore, 140);
    launch(game);
    ASSERT_TRUE(tapAndSettle(game, "botonContinue"));
    EXPECT_EQ(game.scene(), "Memory game levels");
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), 2);
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), 140);
    ASSERT_FALSE(game.events().empty());
    EXPECT_EQ(game.events().back().name, "Continuar Nivel");
    // The event carries the level as the player sees it, 2 + 1 = 3, while the stored index checked
    // above stays 2.
    EXPECT_EQ(game.events().back().values, (platform::EventValues{{"nivel", 3}, {"puntos", 140}}));
}

}  // namespace
}  // namespace pairs
