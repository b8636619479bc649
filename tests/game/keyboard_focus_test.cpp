/*
 * Plays the game headless with keys and taps, and reads which object KeyboardFocus holds. Each
 * test opens one scene, lets a few frames pass and then sends keys through press, which also runs
 * a frame, before it looks at the focus.
 */
#include "game/keyboard_focus.h"

#include <gtest/gtest.h>

#include "game/pref_keys.h"
#include "testing/headless_game.h"

namespace pairs {
namespace {

using engine::Key;
using headless::HeadlessGame;
using headless::HeadlessOptions;

HeadlessOptions opening(const std::string& scene, const std::string& fill = "never") {
    HeadlessOptions o;
    o.openScene = scene;
    o.adFill = fill;
    return o;
}

// The empty string stands both for a scene without a KeyboardFocus and for one with nothing
// focused.
std::string focusedName(HeadlessGame& game) {
    auto* focus = game.engine().findObjectOfType<KeyboardFocus>();
    engine::Object* o = focus ? focus->focused() : nullptr;
    return o ? o->name() : "";
}

void press(HeadlessGame& game, Key key, bool shift = false) {
    game.pressKey(key, shift);
    game.step();
}

TEST(KeyboardFocusTest, TheFirstKeyShowsTheHighlightAndTheNextOnesMoveAndPressIt) {
    HeadlessGame game(opening("Inicio"));
    game.start();
    game.step(3);
    EXPECT_EQ(focusedName(game), "") << "no highlight before a key is used";
    EXPECT_FALSE(game.visible("FocusRing"));

    press(game, Key::down);
    EXPECT_EQ(focusedName(game), "botonEasy") << "the first key only shows where it is";
    EXPECT_TRUE(game.visible("FocusRing"));
    press(game, Key::down);
    EXPECT_EQ(focusedName(game), "botonMedium");
    press(game, Key::tab);
    EXPECT_EQ(focusedName(game), "botonHard");
    // Two steps back with shift: from botonHard to botonMedium, then to botonEasy.
    press(game, Key::tab, true);
    press(game, Key::tab, true);
    EXPECT_EQ(focusedName(game), "botonEasy");
    press(game, Key::up);
    EXPECT_EQ(focusedName(game), "botonEasy") << "nothing above: it stays";

    // A click hides it; the control it was on is kept for the next key.
    game.tapAt({5, 5});
    EXPECT_EQ(focusedName(game), "");
    EXPECT_FALSE(game.visible("FocusRing"));
    press(game, Key::down);
    press(game, Key::down);
    EXPECT_EQ(focusedName(game), "botonMedium");

    press(game, Key::enter);
    EXPECT_EQ(game.scene(), "Memory game");
    // The scene alone would not tell which button was pressed; nivel 2 shows that it was
    // botonMedium.
    EXPECT_EQ(game.prefs().getInt(keys::nivel), 2);
}

TEST(KeyboardFocusTest, ADialogTakesTheHighlightAndGivesItBack) {
    HeadlessGame game(opening("Memory game levels"));
    game.start();
    game.step(3);
    press(game, Key::tab);
    EXPECT_EQ(focusedName(game), "botonStart") << "the start dialog covers the board";
    press(game, Key::enter);
    EXPECT_EQ(game.engine().time().timeScale(), 1);
    game.stepSeconds(1.5);
    auto* focus = game.engine().findObjectOfType<KeyboardFocus>();
    // Checked first, because the comparison below would also pass if both sides were null.
    ASSERT_NE(focus->focused(), nullptr);
    // The card is found by its path, as the name Tile alone would not say which cell it belongs
    // to.
    EXPECT_EQ(focus->focused(), game.find("Canvas/Board/0/Tile")) << "then the first card";
}

}  // namespace
}  // namespace pairs
