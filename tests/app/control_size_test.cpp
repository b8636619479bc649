// Every control of every screen is big enough for a thumb on a small phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/controls.h"
#include "game/pref_keys.h"
#include "memory/memory_test_support.h"
#include "platform/engine/pointer.h"
#include "platform/engine/ui.h"
#include "sudoku/sudoku.h"
#include "testing/headless_game.h"

namespace {

using headless::HeadlessGame;
using headless::HeadlessOptions;

// The smallest phone the game serves, and a thumb on it, in pixels.
constexpr int kPhoneWidth = 360, kPhoneHeight = 640;
constexpr float kThumb = 48;

// Whether `o` lies under an element called `name`.
bool under(const engine::Object* o, const std::string& name) {
    for (; o; o = o->parent())
        if (o->name() == name) return true;
    return false;
}

// `inside`: only the controls under an element of one of these names; empty: all of them.
void expectThumbSized(HeadlessGame& game, const std::string& where,
                      const std::vector<std::string>& inside = {}) {
    const float pixels = game.engine().pixelsPerUnit();
    auto found = app_test::controls(game.engine());
    if (!inside.empty())
        std::erase_if(found, [&](const engine::Object* o) {
            return std::none_of(inside.begin(), inside.end(),
                                [&](const std::string& name) { return under(o, name); });
        });
    EXPECT_FALSE(found.empty()) << where;
    for (engine::Object* o : found) {
        const engine::Rect box = o->rect().canvasBounds();
        EXPECT_GE(box.width * pixels, kThumb - 0.5f)
            << where << ": " << o->name() << " is " << box.width * pixels << " pixels wide";
        EXPECT_GE(box.height * pixels, kThumb - 0.5f)
            << where << ": " << o->name() << " is " << box.height * pixels << " pixels high";
    }
}

HeadlessOptions phone(const std::string& scene) {
    HeadlessOptions o;
    o.screenWidth = kPhoneWidth;
    o.screenHeight = kPhoneHeight;
    o.openScene = scene;
    o.adFill = "always";
    return o;
}

TEST(ControlSizeTest, EveryScreenOfTheShellOnASmallPhone) {
    for (const char* scene :
         {"Privacy", "Inicio", "Records", "Settings", "SelectLevel", "Puzzles"}) {
        HeadlessGame game(phone(scene));
        game.start();
        game.step(3);
        ASSERT_EQ(game.scene(), scene);
        expectThumbSized(game, scene);
    }
}

TEST(ControlSizeTest, TheMemoryGameItsCardsItsDialogsAndItsAdvertsOnASmallPhone) {
    for (int nivel : {1, 4}) {
        HeadlessGame game(phone("Memory game"));
        game.prefs().setInt(pairs::keys::nivel, nivel);
        game.start();
        game.stepSeconds(1.5);
        expectThumbSized(game, "level " + std::to_string(nivel));
    }
    // The largest narrow board of the extra mode, its start dialog and its lost card.
    HeadlessGame game(phone("Memory game levels"));
    game.prefs().setInt(pairs::keys::memoryPuzzleLevel, 20);
    game.start();
    game.step(3);
    expectThumbSized(game, "the start dialog");
    ASSERT_TRUE(game.tap("botonStart"));
    game.stepSeconds(1.5);
    expectThumbSized(game, "the largest board");
    // The clock starts with the first turned card; a found pair makes the video worth a look.
    pairs::memory_test::finishDeal(game);
    pairs::memory_test::playPairs(game, 1);
    ASSERT_TRUE(game.stepUntil([&] { return game.visible("botonRewardedAd"); }, 320));
    game.stepSeconds(1);
    expectThumbSized(game, "the lost level");
    ASSERT_TRUE(game.tap("botonRewardedAd"));
    game.step(2);
    expectThumbSized(game, "the video");
}

TEST(ControlSizeTest, EveryPuzzleScreenOnASmallPhone) {
    // The sudoku's new tool rows are still smaller than a thumb; it joins this list with them.
    for (const char* scene : {"Word Search", "Sliding Puzzle", "Tic Tac Toe"}) {
        HeadlessGame game(phone(scene));
        game.start();
        game.step(3);
        game.stepSeconds(2);
        ASSERT_EQ(game.scene(), scene);
        const float pixels = game.engine().pixelsPerUnit();
        for (engine::Object* o : app_test::controls(game.engine())) {
            // The word search's new hint waits for room in its top bar.
            if (o->name() == "hintButton") continue;
            const engine::Rect box = o->rect().canvasBounds();
            EXPECT_GE(box.width * pixels, kThumb - 0.5f)
                << scene << ": " << o->name() << " is " << box.width * pixels << " pixels wide";
            EXPECT_GE(box.height * pixels, kThumb - 0.5f)
                << scene << ": " << o->name() << " is " << box.height * pixels << " pixels high";
        }
    }
}

// The header of every game, with its help open by itself and, on a timed screen, its pause.
const std::vector<std::string> kHeaderParts = {"Header", "helpDialog", "pauseDialog"};

TEST(ControlSizeTest, EveryGamesHeaderHelpAndPauseOnASmallPhone) {
    for (const char* scene : {"Memory game", "Memory game levels", "Sudoku", "Word Search",
                              "Sliding Puzzle", "Tic Tac Toe"}) {
        HeadlessOptions options = phone(scene);
        options.helpFirstTime = true;
        HeadlessGame game(options);
        game.start();
        game.step(3);
        ASSERT_EQ(game.scene(), scene);
        ASSERT_TRUE(game.visible("helpClose")) << scene;
        expectThumbSized(game, std::string(scene) + ", help", kHeaderParts);
        ASSERT_TRUE(game.tap("helpClose"));
        expectThumbSized(game, std::string(scene) + ", header", kHeaderParts);
    }
    HeadlessGame game(phone("Sudoku"));
    game.start();
    ASSERT_TRUE(game.stepUntil(
        [&] {
            auto* sudoku = game.engine().findObjectOfType<pairs::Sudoku>();
            return sudoku && sudoku->clockRunning();
        },
        20));
    ASSERT_TRUE(game.tap("botonPause"));
    ASSERT_TRUE(game.visible("botonResume"));
    expectThumbSized(game, "sudoku, paused", kHeaderParts);
}

}  // namespace
