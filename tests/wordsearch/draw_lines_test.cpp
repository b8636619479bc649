/*
 * Draws bars over the letters of a running word search and checks what follows: whether the word
 * counts as found, which bars lie under the "Lines" object and which ones the input still holds
 * for undo. The fixture opens the first category and keeps its first word, so a test can draw at
 * once from that word's start and end cells. Bars go away over time or on a later frame, so the
 * tests step the game between an action and the check of its effect.
 */
#include "wordsearch/line_rules.h"
#include "wordsearch/unicode_text.h"
#include "wordsearch_test_support.h"

namespace pairs::wordsearch_test {
namespace {

// Leaves out bars that are already marked for destruction but still hang under their parent. The
// names come in child order, the oldest bar first in the tests below.
std::vector<std::string> barNames(HeadlessGame& game) {
    std::vector<std::string> names;
    for (const auto& child : game.find("Lines")->children())
        if (!child->destroyPending()) names.push_back(child->name());
    return names;
}

class DrawLinesTest : public ::testing::Test {
protected:
    // The order counts: the words exist only after a category has been started in the opened
    // scene.
    void SetUp() override {
        openWordSearch(game);
        startCategory(game, 0);
        first = controller(game).allWordData[0];
    }
    HeadlessGame game;
    // A copy from before any bar was drawn. Its cells stay right, but whether the word is found
    // must be read from the controller.
    wordData first;
};

TEST_F(DrawLinesTest, ABarDrawnBackwardsMarksTheWordAndStays) {
    drawLine(game, first.endPosition, first.startPosition);
    EXPECT_TRUE(controller(game).allWordData[0].found);
    // The bar is named by the way it was drawn, from end to start, although the word is matched in
    // either direction.
    EXPECT_EQ(barNames(game),
              (std::vector<std::string>{lineName(first.endPosition, first.startPosition)}));
    EXPECT_EQ(input<DrawLinesMouseInput>(game).lines.size(), 1u);
}

TEST_F(DrawLinesTest, ABarOnNoWordFadesAwayWhileAFoundWordsBarKeepsItsColour) {
    drawLine(game, first.startPosition, first.endPosition);
    // A reference to the live image, so the last check sees the colour as it is then; the line
    // below keeps the colour as it is now.
    const engine::Image& found = *game.find("Lines")->child(0)->getComponent<engine::Image>();
    const engine::Color kept = found.color;
    // One cell short of the second word: it matches nothing.
    const wordData second = controller(game).allWordData[1];
    // The distance in cell numbers from one letter to the next. On a grid 10 wide, a five-letter
    // word going diagonally from 12 to 56 has a step of 44 / 4 = 11, so the bar below would end on
    // 45, one letter early.
    const int32_t step =
        (second.endPosition - second.startPosition) / static_cast<int32_t>(second.word.size() - 1);
    drawLine(game, second.startPosition, second.endPosition - step);
    EXPECT_FALSE(controller(game).allWordData[1].found);
    ASSERT_EQ(barNames(game).size(), 2u);
    const engine::Image& wrong = *game.find("Lines")->child(1)->getComponent<engine::Image>();
    // Read before any time passes, to compare the fading with. The image itself must not be
    // touched after the second wait, when its bar is gone.
    const float alpha = wrong.color.a;
    game.stepSeconds(0.3);
    EXPECT_LT(wrong.color.a, alpha * 0.75f) << "fading";
    game.stepSeconds(0.5);
    EXPECT_EQ(barNames(game),
              (std::vector<std::string>{lineName(first.startPosition, first.endPosition)}));
    EXPECT_EQ(found.color, kept);
    // Nothing of it to undo: undo takes the found word back.
    EXPECT_EQ(input<DrawLinesMouseInput>(game).lines.size(), 1u);
    ASSERT_TRUE(game.tap("undo"));
    EXPECT_FALSE(controller(game).allWordData[0].found);
}

// A press and release on one cell is no line at all: it leaves neither a bar to see nor an entry
// to undo.
TEST_F(DrawLinesTest, ReleasingOnTheStartLetterLeavesNoBar) {
    drawLine(game, first.startPosition, first.startPosition);
    game.step();
    EXPECT_TRUE(barNames(game).empty());
    EXPECT_TRUE(input<DrawLinesMouseInput>(game).lines.empty());
}

// The same word is covered twice, once in each direction. Undo removes the newer bar and clears
// the word, even though the older bar stays on the board.
TEST_F(DrawLinesTest, UndoingOneOfTwoBarsOverAWordTakesItBack) {
    drawLine(game, first.startPosition, first.endPosition);
    drawLine(game, first.endPosition, first.startPosition);
    ASSERT_TRUE(game.tap("undo"));
    EXPECT_FALSE(controller(game).allWordData[0].found);
    EXPECT_FALSE(controller(game).allWordData[0].labelCheckmark->activeSelf());
    game.step();
    EXPECT_EQ(barNames(game).size(), 1u);
}

TEST_F(DrawLinesTest, UndoShowsOnlyWhileThereIsABarToTakeBack) {
    EXPECT_FALSE(game.visible("undo"));
    drawLine(game, first.startPosition, first.endPosition);
    // The undo button follows the number of bars on the next frame, so a step comes before each
    // look at it.
    game.step();
    ASSERT_TRUE(game.visible("undo"));
    ASSERT_TRUE(game.tap("undo"));
    game.step();
    EXPECT_TRUE(barNames(game).empty());
    EXPECT_FALSE(game.visible("undo"));
    // Undo taken away under a tap that reaches where it was does nothing.
    game.step();
    EXPECT_TRUE(barNames(game).empty());
}

TEST_F(DrawLinesTest, TheFoundWordFloatsUpInTheBarsColourAndGoes) {
    drawLine(game, first.startPosition, first.endPosition);
    const WordSearch& ws = controller(game);
    ASSERT_TRUE(game.visible("wordEffectLabel"));
    const engine::Text& floating = *ws.wordEffectLabel;
    EXPECT_EQ(floating.text, encodeUtf8(first.word));
    // The bar's hue, darker and opaque, so that it reads over the letters.
    EXPECT_FLOAT_EQ(floating.color.r, ws.lastColor.r * 0.55f);
    EXPECT_FLOAT_EQ(floating.color.b, ws.lastColor.b * 0.55f);
    EXPECT_FLOAT_EQ(floating.color.a, 1);
    EXPECT_FLOAT_EQ(ws.lastColor.a, 0.45f);
    // Upwards is a growing y: six frames later the label must be higher, and after another 1.5 s
    // it must be hidden.
    const float y = floating.rectTransform().anchoredPosition.y;
    game.step(6);
    EXPECT_GT(floating.rectTransform().anchoredPosition.y, y);
    game.stepSeconds(1.5);
    EXPECT_FALSE(game.visible("wordEffectLabel"));
}

TEST_F(DrawLinesTest, TouchDrawsLikeTheMouseAndACancelledTouchLeavesNoBar) {
    const engine::Vec2 a = cellPoint(game, first.startPosition);
    const engine::Vec2 b = cellPoint(game, first.endPosition);
    using engine::TouchPhase;
    // Each call is one frame with a single finger, always number 1, so the calls below read as one
    // continuous touch.
    const auto touch = [&](engine::Vec2 at, TouchPhase phase) {
        game.frame({.touches = {{1, at, phase}}});
    };
    touch(a, TouchPhase::began);
    touch(b, TouchPhase::moved);
    // Cancelled over the last letter, where lifting the finger would have found the word. The bar
    // must go and the input must be ready for a new one.
    touch(b, TouchPhase::canceled);
    game.step();
    EXPECT_TRUE(barNames(game).empty());
    EXPECT_FALSE(input<DrawLinesTouchInput>(game).drawing);
    EXPECT_FALSE(controller(game).allWordData[0].found);

    touch(a, TouchPhase::began);
    touch(b, TouchPhase::moved);
    // A finger resting for a frame must not end the bar.
    touch(b, TouchPhase::stationary);
    touch(b, TouchPhase::ended);
    EXPECT_TRUE(controller(game).allWordData[0].found);
    EXPECT_EQ(input<DrawLinesTouchInput>(game).lines.size(), 1u);
    // The undo control takes back the newest bar, whichever pointer drew it.
    const wordData second = controller(game).allWordData[1];
    // This bar goes through the other input. The inputs keep their own lists of lines, yet undo
    // has to follow the order of drawing across both: first this word, then the one drawn by
    // touch.
    drawLine(game, second.startPosition, second.endPosition);
    ASSERT_TRUE(controller(game).allWordData[1].found);
    ASSERT_TRUE(game.tap("undo"));
    EXPECT_FALSE(controller(game).allWordData[1].found);
    EXPECT_TRUE(controller(game).allWordData[0].found);
    ASSERT_TRUE(game.tap("undo"));
    EXPECT_FALSE(controller(game).allWordData[0].found);
}

TEST_F(DrawLinesTest, AfterTheLevelBarsStillComeAndGoButChangeNoWord) {
    findEveryWord(game);
    ASSERT_TRUE(controller(game).levelDone);
    const size_t before = barNames(game).size();
    // The end panel covers the undo button; the input still takes its call.
    input<DrawLinesMouseInput>(game).undo();
    game.step();
    // One bar goes, but the word below stays found: once the level is done, undo no longer changes
    // the words.
    EXPECT_EQ(barNames(game).size(), before - 1);
    EXPECT_TRUE(controller(game).allWordData.back().found);
}

// On a short window the board is drawn smaller than its layout: the selection radius (half a
// cell of the grid) must shrink with it, or a press between two letters would pick one.
TEST(DrawLinesRadius, TheSelectionRadiusIsMeasuredOnScreen) {
    HeadlessGame game(HeadlessOptions{.screenWidth = 1080, .screenHeight = 1000});
    openWordSearch(game);
    startCategory(game, 0);
    WordSearch& ws = controller(game);
    // Carries a direction, not a point, to the canvas, so the position of the board drops out and
    // only its horizontal scale is left.
    const float scale = ws.rect->localToCanvas().applyLinear({1, 0}).x;
    ASSERT_LT(scale, 0.9f);  // so that 1.1 radii on screen are less than one in layout units
    // With a cell width of 100 and a scale of 0.8 this is 40: a press 36 away picks the letter and
    // one 44 away does not. Against the unscaled radius of 50, both would.
    const float radius = ws.width * 0.5f * scale;
    const engine::Vec2 centre = cellPoint(game, 0);
    // Moves left from cell 0, away from the other cells. To the right, 1.1 radii from its centre
    // would be only 0.9 from the next one, and that letter would be picked.
    game.frame({.mousePosition = {centre.x - radius * 0.9f, centre.y}, .mouseHeld = true});
    EXPECT_EQ(input<DrawLinesMouseInput>(game).closestCharacter(), 0);
    game.frame({.mousePosition = {centre.x - radius * 1.1f, centre.y}, .mouseHeld = true});
    EXPECT_EQ(input<DrawLinesMouseInput>(game).closestCharacter(), std::nullopt);
}

}  // namespace
}  // namespace pairs::wordsearch_test
