/*
 * Builds an element with a GridLayout and a Grid, then checks the size of the cells and the pace
 * at which they arrive. Each test calls build before it steps, because the pointers it uses are
 * null until then. Sizes are read from the layout after the first frame, and arrivals are counted
 * as children of the element.
 */
#include <gtest/gtest.h>

#include "memory/grid.h"
#include "platform/engine/ui.h"

namespace pairs {
namespace {

using engine::Object;

class GridTest : public ::testing::Test {
protected:
    engine::Engine engine;
    Object* element = nullptr;
    Grid* grid = nullptr;
    engine::GridLayout* layout = nullptr;

    // A 600 x 900 element with spacing 10 x 20 and padding 5, 7, 11, 13 (left, right, top,
    // bottom), filled with x by y cells.
    void build(int x, int y, float effectTime, bool square) {
        engine.setScreenSize(1080, 1920);
        Object& holder = engine.createObject("Templates");
        holder.setActive(false);
        // The template hangs under the holder and not under the element, so cells() does not count
        // it.
        Object& cell = engine.createObject("cell", &holder);
        cell.addComponent<engine::Image>();
        element = &engine.createObject("Element");
        element->rect().sizeDelta = {600, 900};
        layout = &element->addComponent<engine::GridLayout>();
        layout->spacing = {10, 20};
        layout->padding = {5, 7, 11, 13};
        grid = &element->addComponent<Grid>();
        grid->cell = engine::ObjectRef(cell);
        grid->x = x;
        grid->y = y;
        grid->effectTime = effectTime;
        grid->square = square;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(1.0 / 60, {});
    }
    size_t cells() const { return element->childCount(); }
};

TEST_F(GridTest, CellsFillTheElementExactly) {
    build(4, 5, 0, false);
    step();
    // Three gaps and the side padding of 5 + 7 leave 558 of the 600, so a column is 139.5 wide.
    EXPECT_FLOAT_EQ(layout->cellSize.x, (600 - 10 * 3 - 12) / 4.0f);
    EXPECT_FLOAT_EQ(layout->cellSize.y, (900 - 20 * 4 - 24) / 5.0f);
    step(25);
    ASSERT_EQ(cells(), 20u);
    engine.layoutNow();
    // The last cell's far corner meets the padding at the bottom right.
    engine::Rect area = element->rect().canvasBounds();
    engine::Rect last = element->child(19)->rect().canvasBounds();
    EXPECT_NEAR(last.x + last.width, area.x + area.width - 7, 0.01);
    // The y of a rectangle is its lower edge, so the bottom padding is added.
    EXPECT_NEAR(last.y, area.y + 13, 0.01);
}

TEST_F(GridTest, SquareCellsTakeTheirSizeFromTheWidth) {
    build(3, 2, 0, true);
    step();
    EXPECT_FLOAT_EQ(layout->cellSize.x, (600 - 20 - 12) / 3.0f);
    EXPECT_FLOAT_EQ(layout->cellSize.y, layout->cellSize.x);
}

TEST_F(GridTest, CellsArriveOneEveryShareOfTheEffectTime) {
    build(4, 5, 1, false);
    step();  // start(): the first cell comes at once
    EXPECT_EQ(cells(), 1u);
    // A cell every 0.05 s: three frames of 1/60 s.
    for (size_t expected = 2; expected <= 20; ++expected) {
        // Two frames make only 1/30 s, too short for the next cell; the third completes the 0.05
        // s. Checking on both sides catches cells that come early as well as late.
        step(2);
        EXPECT_EQ(cells(), expected - 1);
        step();
        EXPECT_EQ(cells(), expected);
    }
    step(10);
    EXPECT_EQ(cells(), 20u);
}

TEST_F(GridTest, NothingMoreArrivesWhileTimeStandsStill) {
    build(4, 5, 1, false);
    engine.time().setTimeScale(0);
    step(30);
    // The first cell needs no time to pass, so it arrives even with the clock stopped.
    EXPECT_EQ(cells(), 1u);
    engine.time().setTimeScale(1);
    // The thirty frames at scale 0 added nothing to the wait: a full 0.05 s is still needed, and
    // no missed cells are made up for.
    step(3);
    EXPECT_EQ(cells(), 2u);
}

}  // namespace
}  // namespace pairs
