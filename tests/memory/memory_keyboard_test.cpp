/*
 * Plays the memory board with key presses and checks which object holds the highlight and what a
 * key does there. Each press is followed by one frame, so the highlight read afterwards is the one
 * left by that key. One test moves over the cards and turns one, the other follows the highlight
 * from an advert to the result.
 */
#include "game/keyboard_focus.h"
#include "memory_test_support.h"

namespace pairs::memory_test {
namespace {

using engine::Key;

Object* focused(HeadlessGame& game) {
    auto* focus = game.engine().findObjectOfType<KeyboardFocus>();
    return focus ? focus->focused() : nullptr;
}

void press(HeadlessGame& game, Key key) {
    game.pressKey(key);
    game.step();
}

TEST(MemoryKeyboardTest, CardsTurnFromTheKeysWithTheTimingsOfATap) {
    HeadlessGame game;
    openFixed(game, 1);
    press(game, Key::right);  // shows the highlight on the first card
    Object* first = game.find("Canvas/Board/0/Tile");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(focused(game), first);
    press(game, Key::right);
    EXPECT_EQ(focused(game), game.find("Canvas/Board/1/Tile"));
    // Tiles are named by their place in the deal, row by row, so down from 1 adds the 3 columns
    // and lands on 4.
    press(game, Key::down);
    EXPECT_EQ(focused(game), game.find("Canvas/Board/4/Tile")) << "3 columns on this board";
    press(game, Key::up);
    press(game, Key::left);
    ASSERT_EQ(focused(game), first);

    MemoryTile& tile = memoryTile(*first);
    press(game, Key::space);
    EXPECT_FALSE(tile.canFlip) << "turning, as after a tap";
    EXPECT_TRUE(animatorOf(*first).getBool("image visible"));
    // The report comes after 0.7 s: 0.6 s stays short of it, and 0.15 s more passes it.
    game.stepSeconds(0.6);
    EXPECT_FALSE(tile.canFlip);
    game.stepSeconds(0.15);
    EXPECT_TRUE(tile.canFlip) << "reported 0.7 s after the key";
    // A turn that starts clears canFlip, as the first press showed, so a flag that is still true
    // means this press started none.
    press(game, Key::enter);
    EXPECT_TRUE(tile.canFlip) << "a face-up card takes no second turn from the keys either";
}

TEST(MemoryKeyboardTest, TheAdvertThenTheResultTakeTheHighlight) {
    HeadlessOptions options;
    options.adFill = "always";
    HeadlessGame game(options);
    openFixed(game, 1);
    playRound(game);
    ASSERT_TRUE(game.ads().interstitialShowing());
    press(game, Key::down);  // the taps hid the highlight: a key shows it again
    ASSERT_NE(focused(game), nullptr);
    EXPECT_EQ(focused(game)->name(), "AdClose") << "the advert covers everything else";
    press(game, Key::enter);
    EXPECT_FALSE(game.ads().interstitialShowing());
    ASSERT_TRUE(game.stepUntil([&] { return resultShown(game); }, 2));
    game.stepSeconds(0.5);
    ASSERT_NE(focused(game), nullptr);
    EXPECT_EQ(focused(game)->name(), "botonNextLevel") << "a won level offers the next first";
}

}  // namespace
}  // namespace pairs::memory_test
