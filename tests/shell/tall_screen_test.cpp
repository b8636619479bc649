// A tall phone's height is used by the screens, not left empty below their content.
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace pairs {
namespace {

using headless::HeadlessOptions;

// Canvas units of the room left below the screen's lowest element (less the banner's strip),
// and the element's height, on a screen of `width` x `height` pixels.
struct Room {
    float below = 0;
    float lowestHeight = 0;
};

Room roomBelow(const char* scene, const char* lowest, int width, int height, float reserve) {
    HeadlessOptions options = shell_test::opening(scene);
    options.screenWidth = width;
    options.screenHeight = height;
    headless::HeadlessGame game(options);
    shell_test::launch(game);
    game.step();
    engine::Object* o = game.find(lowest);
    if (!o) return {-1, 0};
    const engine::Rect box = o->rect().canvasBounds();
    return {box.y - reserve, box.height};
}

TEST(TallScreenTest, ConsentSettingsAndRecordsSpreadOverATallPhone) {
    struct Case {
        const char* scene;
        const char* lowest;
        float reserve;  // the banner's strip
    };
    for (Case c : {Case{"Privacy", "botonAceptar", 0},
                   {"Settings", "botonPT", 160},
                   {"Records", "RowTimeExtra", 160}}) {
        const Room usual = roomBelow(c.scene, c.lowest, 1080, 1920, c.reserve);
        const Room tall = roomBelow(c.scene, c.lowest, 1080, 2340, c.reserve);
        ASSERT_GE(usual.below, 0) << c.scene;
        // 420 more units of height: most of them go into the screen, not below it.
        EXPECT_LT(tall.below - usual.below, 420 * 0.35f) << c.scene;
        EXPECT_LT(tall.below / 2340, 0.15f) << c.scene << ": " << tall.below << " units empty";
    }
}

}  // namespace
}  // namespace pairs
