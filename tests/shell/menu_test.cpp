/*
 * Checks where the menu's buttons lead, what they store and which pictures they show. Each test
 * prepares the preferences before launch, taps a button and then reads the scene and the stored
 * values. The extra button depends on stored progress: it either starts a new run or opens the
 * screen that offers to continue. One test also runs a menu that lacks a button, to show that the
 * others don't depend on it.
 */
#include <gtest/gtest.h>

#include "game/pref_keys.h"
#include "shell/botones.h"
#include "shell/shell_scenes.h"
#include "shell_test_support.h"

namespace pairs {
namespace {

using headless::HeadlessGame;
using namespace shell_test;
namespace k = keys;

TEST(MenuTest, TheExtraButtonContinuesOnlyAStoredExtraGame) {
    struct Case {
        bool stored;
        int level;
        const char* scene;
        int scoreAfter;
    };
    // Only a level above zero counts as a game to continue. A missing, zero or negative one goes
    // straight to the extra game and clears the score of 140 stored below, while levels 1 and 6
    // keep it and open SelectLevel.
    for (Case c : {Case{false, 0, "Memory game levels", 0},
                   {true, 0, "Memory game levels", 0},
                   {true, -1, "Memory game levels", 0},
                   {true, 1, "SelectLevel", 140},
                   {true, 6, "SelectLevel", 140}}) {
        HeadlessGame game(opening("Inicio"));
        standInGameScenes(game);
        // Left unset in the first row, so that a missing key is tested apart from a stored 0.
        if (c.stored) game.prefs().setInt(k::memoryPuzzleLevel, c.level);
        game.prefs().setInt(k::memoryPuzzleScore, 140);
        launch(game);
        ASSERT_TRUE(tapAndSettle(game, "botonExtra"));
        EXPECT_EQ(game.scene(), c.scene) << c.level;
        EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), c.scoreAfter) << c.level;
    }
}

TEST(MenuTest, ButtonsAndTitleShowTheirPicturesInTheStoredLanguage) {
    HeadlessGame game(opening("Inicio"));
    game.prefs().setString(k::idioma, "it");
    launch(game);
    const std::pair<const char*, const char*> expected[] = {
        {"botonEasy", "botoneasy_it"},         {"botonMedium", "botonmedium_it"},
        {"botonHard", "botonhard_it"},         {"botonVeryHard", "botonveryhard_it"},
        {"botonExtra", "botonextra_it"},       {"botonRecords", "botonscores_it"},
        {"botonSettings", "botonsettings_it"}, {"titulo", "titulo_it"}};
    for (auto [element, picture] : expected) EXPECT_EQ(game.picture(element), picture);
}

// The menu as built, less its records button.
void buildMenuWithoutRecords(engine::Engine& engine) {
    buildMenuScene(engine);
    Botones* menu = engine.findObjectOfType<Botones>();
    // The button is hidden through the pointer, so this must come before the pointer is cleared.
    // Both are needed: the first takes the button off the screen, the second leaves Botones
    // without a button to wire.
    menu->botonRecords->object().setActive(false);
    menu->botonRecords = nullptr;
}

TEST(MenuTest, AMenuWithoutARecordsButtonStillWiresTheOtherSix) {
    struct Case {
        const char* button;
        const char* scene;
        int nivel;
    };
    // The four difficulties store 1 to 4 in their order. The extra and settings buttons leave the
    // value unset, which reads as 0.
    for (Case c : {Case{"botonEasy", "Memory game", 1},
                   {"botonMedium", "Memory game", 2},
                   {"botonHard", "Memory game", 3},
                   {"botonVeryHard", "Memory game", 4},
                   {"botonExtra", "Memory game levels", 0},
                   {"botonSettings", "Settings", 0}}) {
        HeadlessGame game(opening("MenuWithoutRecords"));
        standInGameScenes(game);
        // The scene has to be registered before launch, since the options name it as the one to
        // open.
        game.engine().registerScene("MenuWithoutRecords", buildMenuWithoutRecords);
        launch(game);
        EXPECT_FALSE(game.visible("botonRecords"));
        ASSERT_TRUE(tapAndSettle(game, c.button)) << c.button;
        EXPECT_EQ(game.scene(), c.scene) << c.button;
        EXPECT_EQ(game.prefs().getInt(k::nivel), c.nivel) << c.button;
    }
}

TEST(MenuTest, RecordsOpensItsScreenAndBackLeavesTheGame) {
    HeadlessGame game(opening("Inicio"));
    launch(game);
    game.pressBack();
    game.step();
    ASSERT_TRUE(game.tap("botonQuitGame"));
    EXPECT_TRUE(game.engine().quitRequested());
    // The quit is only a request that the test's game doesn't act on: the dialog is still up after
    // it, so it is closed with Stay before the menu's records button can be tapped.
    ASSERT_TRUE(tapAndSettle(game, "botonStay"));
    ASSERT_TRUE(tapAndSettle(game, "botonRecords"));
    EXPECT_EQ(game.scene(), "Records");
}

}  // namespace
}  // namespace pairs
