// The puzzles sound like the memory game, and keep quiet when the sound is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/pref_keys.h"
#include "testing/headless_game.h"

namespace {

using headless::HeadlessGame;
using headless::HeadlessOptions;

int played(const HeadlessGame& game, const std::string& clip) {
    const auto& all = game.soundsPlayed();
    return static_cast<int>(std::count(all.begin(), all.end(), clip));
}

TEST(PuzzleSoundsTest, TicTacToesMarksAndItsEndRespectTheSoundSetting) {
    for (const char* sonido : {"on", "off"}) {
        HeadlessOptions options;
        options.openScene = "Tic Tac Toe";
        HeadlessGame game(options);
        game.prefs().setString(pairs::keys::sonido, sonido);
        game.start();
        game.stepSeconds(2);
        // X takes the top row while O answers below it.
        for (const char* cell : {"0", "3", "1", "4", "2"}) {
            ASSERT_TRUE(game.tap(cell)) << cell;
            game.stepSeconds(0.3);
        }
        const bool on = std::string(sonido) == "on";
        EXPECT_EQ(played(game, "place"), on ? 5 : 0) << sonido;
        EXPECT_EQ(played(game, "win"), on ? 1 : 0) << sonido;
        EXPECT_EQ(played(game, "draw"), 0) << sonido;
    }
}

}  // namespace
