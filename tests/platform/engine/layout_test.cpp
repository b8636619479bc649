#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine_test {
namespace {

class GridLayoutTest : public EngineTest {
protected:
    Object* board = nullptr;
    GridLayout* grid = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // A 1000 x 800 board whose top-left corner is at canvas (40, 1840).
        board = &element("board", {540, 1440}, {1000, 800});
        grid = &board->addComponent<GridLayout>();
        grid->cellSize = {200, 150};
        grid->spacing = {10, 20};
        grid->padding = {.left = 30, .right = 0, .top = 7, .bottom = 0};
        for (int i = 0; i < 6; ++i) engine.createObject(std::to_string(i), board);
    }

    // A child's top-left corner relative to the board's top-left corner, y downward.
    Vec2 topLeftOf(const std::string& name) {
        Rect r = board->findChild(name)->rect().canvasBounds();
        return {r.x - 40, 1840 - (r.y + r.height)};
    }
};

TEST_F(GridLayoutTest, FillsRowsFromTheTopLeftInChildOrder) {
    engine.layoutNow();
    // Four columns fit: 30 + 4 * 200 + 3 * 10 = 860 <= 1000, five would not.
    EXPECT_EQ(grid->columnCount(6), 4);
    EXPECT_EQ(topLeftOf("0"), (Vec2{30, 7}));
    EXPECT_EQ(topLeftOf("1"), (Vec2{240, 7}));
    EXPECT_EQ(topLeftOf("3"), (Vec2{660, 7}));
    EXPECT_EQ(topLeftOf("4"), (Vec2{30, 177}));
    EXPECT_EQ(board->findChild("5")->rect().size(), (Vec2{200, 150}));
}

TEST_F(GridLayoutTest, SkipsInactiveChildren) {
    board->findChild("1")->setActive(false);
    engine.layoutNow();
    EXPECT_EQ(topLeftOf("2"), (Vec2{240, 7}));
    EXPECT_EQ(topLeftOf("5"), (Vec2{30, 177}));
}

TEST_F(GridLayoutTest, AChildMovedToTheLastPlaceTakesTheLastCellOnTheNextPass) {
    engine.layoutNow();
    Vec2 lastCell = topLeftOf("5");
    board->findChild("0")->setAsLastSibling();
    EXPECT_EQ(topLeftOf("0"), (Vec2{30, 7})) << "nothing moves before the layout pass";
    step();
    EXPECT_EQ(topLeftOf("0"), lastCell);
    EXPECT_EQ(topLeftOf("1"), (Vec2{30, 7}));
}

TEST_F(GridLayoutTest, CellsSizedFromTheWidthFillItExactly) {
    // The cell rule of the boards: (W - sx (n - 1) - pl - pr) / n columns fit exactly.
    for (int columns : {3, 4, 6, 7, 9}) {
        grid->padding.right = 11;
        float cell = (1000.0f - 10 * (columns - 1) - 30 - 11) / columns;
        grid->cellSize = {cell, cell};
        EXPECT_EQ(grid->columnCount(6), columns) << columns;
    }
}

TEST_F(EngineTest, ListLayoutStacksChildrenFromTheTop) {
    Object& list = element("list", {540, 960}, {600, 1000});
    auto& layout = list.addComponent<ListLayout>();
    layout.spacing = 10;
    layout.padding.top = 5;
    Object& a = engine.createObject("a", &list);
    a.rect().sizeDelta = {200, 100};
    Object& b = engine.createObject("b", &list);
    b.rect().sizeDelta = {400, 50};
    engine.layoutNow();
    // The list's top edge is at y = 1460; children are centred horizontally.
    EXPECT_EQ(a.rect().canvasBounds(), (Rect{440, 1355, 200, 100}));
    EXPECT_EQ(b.rect().canvasBounds(), (Rect{340, 1295, 400, 50}));

    // Fitted to what it shows: the stack's height with the padding, growing about its pivot;
    // a hidden child leaves no gap.
    layout.fitHeight = true;
    layout.padding.bottom = 7;
    engine.layoutNow();
    EXPECT_EQ(list.rect().sizeDelta.y, 5 + 100 + 10 + 50 + 7);
    a.setActive(false);
    engine.layoutNow();
    EXPECT_EQ(list.rect().sizeDelta.y, 5 + 50 + 7);
    EXPECT_EQ(b.rect().canvasBounds().y + 50 + 5, list.rect().canvasBounds().y + 62);
}

}  // namespace
}  // namespace engine_test
