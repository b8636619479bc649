/*
 * Checks how few bakes an element needs while its size changes, and when it counts as at rest.
 * play() acts out the renderer's side: in each frame it asks changing() first, reports the size
 * with drawn(), then finds or makes a bake, and closes with endFrame(). Sizes are tracked by the
 * element's address, so one local int stands for the element throughout.
 */
#include "platform/sdl/changing_sizes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using sdl::ChangingSizes;
using sdl::ElementBake;
using sdl::PixelSize;

// Plays an element through `frames` sizes as the renderer does, counting the bakes it makes and
// checking that no bake is stretched beyond what still looks right.
struct Played {
    int bakes = 0;
    bool exactAtRest = false;
};
Played play(const std::function<PixelSize(int)>& sizeAt, int frames) {
    ChangingSizes sizes;
    const int element = 0;
    Played out;
    auto draw = [&](PixelSize size) {
        const bool changing = sizes.changing(&element, size);
        sizes.drawn(&element, size);
        PixelSize baked = size;
        if (!changing) {
            sizes.keep(&element, {"look", size, {}});
        } else if (const ElementBake* b = sizes.bakeFor(&element, "look", size)) {
            baked = b->size;
        } else {
            // No kept bake fits, so one is made at the size newBakeSize() picks, which may differ
            // from the size shown. Only this branch adds to the count; exact bakes kept at rest do
            // not.
            baked = sizes.newBakeSize(&element, "look", size);
            sizes.keep(&element, {"look", baked, {}});
            ++out.bakes;
        }
        // Rounding slack matters at tiny sizes: a side shown at 3 pixels may come from one of up
        // to 7, and a side baked at 100 may be shown at up to 125.
        for (auto [bakedSide, shown] :
             {std::pair{baked.width, size.width}, std::pair{baked.height, size.height}}) {
            EXPECT_LE(bakedSide, 2 * shown + 1) << "shrunk too far";
            EXPECT_LE(shown, std::ceil(1.25 * bakedSide)) << "enlarged too far";
        }
        sizes.endFrame();
        return !changing;
    };
    for (int f = 0; f < frames; ++f) draw(sizeAt(f));
    const PixelSize last = sizeAt(frames - 1);
    // The loop has drawn this size once already, so these two draws make it three in a row.
    draw(last);
    out.exactAtRest = draw(last);
    return out;
}

TEST(ChangingSizesTest, AnimationsMakeAHandfulOfBakesAndComeToRestExactly) {
    struct Case {
        const char* what;
        std::function<PixelSize(int)> sizeAt;
        int mostBakes;
    };
    const Case cases[] = {
        {"a card growing from nothing past its size and back",
         [](int f) {
             // Peaks at 1.1 when t is 0.8 and falls to about 1 at frame 59. At frame 0, s is 0 and
             // max() gives 1 by 1.
             const float t = f / 59.0f, s = t < 0.8f ? 1.1f * t / 0.8f : 1.1f - 0.5f * (t - 0.8f);
             return PixelSize{std::max(1, int(900 * s)), std::max(1, int(600 * s))};
         },
         12},
        {"a tile turning: its width to nothing and back, its height kept",
         [](int f) {
             return PixelSize{std::max(1, int(300 * std::fabs(std::cos(3.14159f * f / 29)))), 360};
         },
         8},
        {"a score shrinking away",
         [](int f) {
             // Reaches 1 by 1 at frame 20 and holds it to the end.
             return PixelSize{std::max(1, 400 - 20 * f), std::max(1, 200 - 10 * f)};
         },
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played p = play(c.sizeAt, 60);
        EXPECT_LE(p.bakes, c.mostBakes);
        EXPECT_TRUE(p.exactAtRest);
    }
}

TEST(ChangingSizesTest, AnElementIsAtRestOnceItShowsOneSizeThreeTimesRunning) {
    ChangingSizes sizes;
    const int element = 0;
    auto frame = [&](int width) {
        const bool changing = sizes.changing(&element, {width, 100});
        sizes.drawn(&element, {width, 100});
        sizes.endFrame();
        return changing;
    };
    EXPECT_FALSE(frame(100)) << "first drawn: nothing to change from";
    EXPECT_TRUE(frame(110));
    EXPECT_TRUE(frame(110)) << "the top of an overshoot";
    EXPECT_FALSE(frame(110));
    // Frames that draw nothing of it (it stayed on screen) leave it as it was.
    sizes.endFrame();
    EXPECT_FALSE(frame(110));
}

}  // namespace
