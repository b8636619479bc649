// A window resized or turned at any moment lays every screen out again: no control is left
// outside it, and nothing restarts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/controls.h"
#include "game/pref_keys.h"
#include "memory/memory_test_support.h"
#include "testing/headless_game.h"

namespace {

using headless::HeadlessGame;
using headless::HeadlessOptions;

struct Size {
    int width, height;
};
// Portrait phones, a landscape desktop, a tablet and a wide phone turned on its side.
const std::vector<Size> kSizes = {
    {1920, 1080}, {360, 640}, {1536, 2048}, {2340, 1080}, {1080, 1920}};

// Inside the window, and inside the column a wide window keeps the screens in.
void expectInsideTheWindow(HeadlessGame& game, const std::string& where) {
    const engine::Rect column = game.engine().column();
    const auto found = app_test::controls(game.engine());
    EXPECT_FALSE(found.empty()) << where;
    constexpr float kSlack = 1;
    for (engine::Object* o : found) {
        const engine::Rect box = o->rect().canvasBounds();
        EXPECT_TRUE(box.x >= column.x - kSlack && box.y >= -kSlack &&
                    box.x + box.width <= column.x + column.width + kSlack &&
                    box.y + box.height <= column.height + kSlack)
            << where << ": " << o->name() << " at " << box.x << ", " << box.y << " size "
            << box.width << " × " << box.height << " in a column from " << column.x << " of "
            << column.width << " × " << column.height;
    }
}

// Resizes through every size, checking after each, and comes back to the scene it began in.
void resizeThrough(HeadlessGame& game, const std::string& where) {
    const std::string scene = game.scene();
    const long loads = game.engine().sceneLoads();
    for (Size s : kSizes) {
        game.engine().setScreenSize(s.width, s.height);
        game.step(2);
        expectInsideTheWindow(
            game, where + " at " + std::to_string(s.width) + " × " + std::to_string(s.height));
    }
    EXPECT_EQ(game.scene(), scene) << where;
    EXPECT_EQ(game.engine().sceneLoads(), loads) << where << ": the screen started again";
}

HeadlessOptions opening(const std::string& scene) {
    HeadlessOptions o;
    o.openScene = scene;
    o.adFill = "always";
    return o;
}

TEST(ResizeTest, EveryScreenOfTheShellAndEveryPuzzle) {
    for (const char* scene : {"Privacy", "Inicio", "Records", "Settings", "SelectLevel", "Puzzles",
                              "Sudoku", "Word Search", "Sliding Puzzle", "Tic Tac Toe"}) {
        HeadlessGame game(opening(scene));
        game.start();
        game.step(3);
        ASSERT_EQ(game.scene(), scene);
        resizeThrough(game, scene);
    }
    HeadlessGame game(opening("Inicio"));
    game.start();
    game.step(3);
    game.pressBack();
    game.step();
    resizeThrough(game, "the menu's question");
}

TEST(ResizeTest, TheMemoryGameInEveryState) {
    HeadlessGame game(opening("Memory game"));
    game.prefs().setInt(pairs::keys::nivel, 3);
    game.start();
    game.step(10);
    resizeThrough(game, "the deal");
    game.stepSeconds(2);
    const size_t dealt = game.engine().findAllWithTag("cell").size();
    ASSERT_EQ(dealt, 30u);
    resizeThrough(game, "the board");
    EXPECT_EQ(game.engine().findAllWithTag("cell").size(), dealt);
    ASSERT_TRUE(game.tap("Canvas/Board/0"));
    game.stepSeconds(1);
    ASSERT_TRUE(game.tap("botonPause"));
    resizeThrough(game, "the pause");
    ASSERT_TRUE(game.tap("botonResume"));
    game.pressBack();
    game.step();
    resizeThrough(game, "the question before leaving");
    ASSERT_TRUE(game.tap("botonStay"));
}

TEST(ResizeTest, TheExtraModeItsStartItsLossAndItsVideo) {
    HeadlessGame game(opening("Memory game levels"));
    game.prefs().setInt(pairs::keys::memoryPuzzleLevel, 20);
    game.start();
    game.step(3);
    resizeThrough(game, "the start dialog");
    ASSERT_TRUE(game.tap("botonStart"));
    game.stepSeconds(1.5);
    // The clock starts with the first turned card; a found pair makes the video worth a look.
    pairs::memory_test::finishDeal(game);
    pairs::memory_test::playPairs(game, 1);
    ASSERT_TRUE(game.stepUntil([&] { return game.visible("botonRewardedAd"); }, 320));
    game.stepSeconds(1);
    resizeThrough(game, "the lost level");
    ASSERT_TRUE(game.tap("botonRewardedAd"));
    game.step(2);
    resizeThrough(game, "the video");
}

// A landscape window: the screens keep their column, and the backdrop's circles and cards
// spread over the whole window instead of stopping at the column's edges.
TEST(WideWindowTest, TheBackdropFillsTheWindowOnEveryScreenWithOne) {
    for (const char* scene : {"Privacy", "Inicio", "Records", "Settings", "SelectLevel", "Puzzles",
                              "Sudoku", "Word Search", "Sliding Puzzle", "Tic Tac Toe"}) {
        HeadlessOptions o = opening(scene);
        o.screenWidth = 1920;
        o.screenHeight = 1080;
        HeadlessGame game(o);
        game.start();
        game.step(3);
        ASSERT_EQ(game.scene(), scene);
        const engine::Vec2 canvas = game.engine().canvasSize();
        const engine::Rect column = game.engine().column();
        ASSERT_GT(canvas.x, column.width + 600) << scene;
        const engine::Object* back = game.find("Backdrop");
        ASSERT_NE(back, nullptr) << scene;
        const engine::Rect whole = back->rect().canvasBounds();
        EXPECT_NEAR(whole.x, 0, 1) << scene;
        EXPECT_NEAR(whole.width, canvas.x, 1) << scene;
        bool left = false, right = false;
        for (const auto& part : back->children()) {
            const engine::Rect r = part->rect().canvasBounds();
            left = left || r.x + r.width < column.x;
            right = right || r.x > column.x + column.width;
        }
        EXPECT_TRUE(left && right) << scene << ": nothing of the backdrop beside the column";
        expectInsideTheWindow(game, scene);
    }
}

}  // namespace
