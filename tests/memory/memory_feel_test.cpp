// What the player sees and hears around the round's rules: flashes, sounds, the count-down's
// warning and the result card's details.
#include "game/confetti.h"
#include "memory_test_support.h"

namespace pairs::memory_test {
namespace {

// The child and its Image must both exist, as the pointers are dereferenced at once.
engine::Image& layer(const ObjectRef& tile, const char* name) {
    return *tile->findChild(name)->getComponent<engine::Image>();
}

// The label of a line of the points box.
std::string pointsText(HeadlessGame& game, const char* row, const char* part) {
    Object* line = game.find(row);
    Object* label = line ? line->findChild(part) : nullptr;
    auto* text = label ? label->getComponent<engine::Text>() : nullptr;
    return text ? text->text : "(none)";
}

// The unnamed namespace keeps this apart from the helper of the same name in the extra level
// tests.
void waitForClock(HeadlessGame& game, const std::string& label) {
    ASSERT_TRUE(game.stepUntil([&] { return game.text("timerLabel") == label; }, 130));
}

TEST(MemoryFeelTest, AWrongPairFlushesShakesAndSoundsAsItTurnsBack) {
    HeadlessGame game;
    openFixed(game, 2);
    auto pairs = pairsOnBoard(game);
    // Tiles under different keys do not match; two tiles under one key are a pair.
    ObjectRef a = pairs[0][0], b = pairs[1][0];
    tapTile(game, a);
    tapTile(game, b);
    ASSERT_TRUE(game.stepUntil([&] { return !animatorOf(*b).getBool("image visible"); }, 2));
    EXPECT_FALSE(animatorOf(*a).getBool("image visible")) << "both turn back at once";
    EXPECT_EQ(countOf(game.soundsPlayed(), "miss"), 1);
    // Both effects are sampled 0.08 seconds in. A shake that happened to cross its centre at that
    // moment would read 0 and fail, so a change to its timing may need another sample point.
    game.stepSeconds(0.08);
    EXPECT_GT(layer(a, "Miss").color.a, 0.3f) << "a red flush";
    EXPECT_NE(a->rect().anchoredPosition.x, 0) << "a shake";
    game.stepSeconds(0.5);
    EXPECT_EQ(layer(a, "Miss").color.a, 0);
    EXPECT_EQ(a->rect().anchoredPosition.x, 0) << "back in its place";
    // The tile can be turned again only if the miss has released it.
    EXPECT_TRUE(memoryTile(*a).canFlip);
}

TEST(MemoryFeelTest, AFoundPairGlowsInTheLevelsColourBeforeItGoes) {
    HeadlessGame game;
    openFixed(game, 3);
    auto pairs = pairsOnBoard(game);
    ObjectRef a = pairs[0][0], b = pairs[0][1];
    const engine::Color tint = engine::Color::rgba8(220, 72, 41);
    EXPECT_NEAR(layer(a, "Glow").color.r, tint.r, 1e-4);
    EXPECT_NEAR(layer(a, "Glow").color.g, tint.g, 1e-4);
    EXPECT_EQ(layer(a, "Glow").color.a, 0) << "unseen until the pair is found";
    tapTile(game, a);
    tapTile(game, b);
    ASSERT_TRUE(game.stepUntil([&] { return animatorOf(*a).getBool("remove tile"); }, 2));
    // This 0.2 and the 0.85 further down add up to 1.05 seconds, just past the second that a
    // removal takes.
    game.stepSeconds(0.2);
    EXPECT_GT(layer(a, "Glow").color.a, 0.9f);
    EXPECT_GT(a->rect().scale.x, 1) << "it pops";
    EXPECT_EQ(countOf(game.soundsPlayed(), "welldone"), 1);
    EXPECT_EQ(countOf(game.soundsPlayed(), "miss"), 0);
    game.stepSeconds(0.85);
    // The reference turns false once its tile is destroyed, so it can be tested after the removal,
    // when the tile's members can no longer be read.
    EXPECT_FALSE(a) << "gone after its second, as before";
}

TEST(MemoryFeelTest, TheCountDownWarnsInItsLastTenSeconds) {
    HeadlessGame game;
    openExtra(game, 0, 0);
    auto pairs = pairsOnBoard(game);
    // With a single tile turned no pair can be found, so this round is sure to end on time.
    tapTile(game, pairs[0][0]);  // starts the clock
    MemoryGame& memory = *controller(game);
    engine::Text& clock = *memory.timerLabel;
    // A copy, since the label's own colour changes when the warning begins.
    const engine::Color calm = clock.color;
    waitForClock(game, "00:10");
    EXPECT_EQ(clock.color, calm);
    EXPECT_EQ(clock.rectTransform().scale.x, 1);
    EXPECT_EQ(countOf(game.soundsPlayed(), "tick"), 0);
    // The last ten shown seconds, 00:09 to 00:00, warn and beat: bigger as each begins, back
    // to its size as it ends.
    waitForClock(game, "00:09");
    EXPECT_EQ(clock.color, memory.warningColor);
    EXPECT_GT(clock.rectTransform().scale.x, 1.1f);
    EXPECT_EQ(countOf(game.soundsPlayed(), "tick"), 1);
    game.stepSeconds(0.9);
    EXPECT_LT(clock.rectTransform().scale.x, 1.01f);
    // About 9 seconds are left here, so 12 are enough to reach the result.
    ASSERT_TRUE(game.stepUntil([&] { return resultShown(game); }, 12));
    EXPECT_EQ(countOf(game.soundsPlayed(), "tick"), 10) << "one tick for each of the 10 seconds";
    // If the two colours were equal, the colour checks above would prove nothing.
    EXPECT_NE(calm, memory.warningColor);
    EXPECT_EQ(clock.rectTransform().scale.x, 1);
}

TEST(MemoryFeelTest, TheResultNamesTheLevelAndShowsTheBestTimeEvenWhenNotBeaten) {
    HeadlessGame game;
    // The best time is stored twice, as a number and as the text the card shows. The round played
    // here is slower than 3.5 seconds, so neither may be replaced.
    game.prefs().setFloat(k::time(2), 3.5f);
    game.prefs().setString(k::txttime(2), "00:03.500");
    openFixed(game, 2);
    playRound(game);
    ASSERT_TRUE(resultShown(game));
    EXPECT_EQ(game.text("levelName"), "MEDIUM");
    // The round's own time must differ from the stored one, or the next check could not tell which
    // of the two the card shows.
    EXPECT_NE(game.text("txtTime"), "00:03.500");
    EXPECT_EQ(game.text("bestTime"), "00:03.500");
    EXPECT_FALSE(game.visible("tituloRecord"));
    EXPECT_EQ(countOf(game.soundsPlayed(), "record"), 0);
    EXPECT_FALSE(game.engine().findObjectOfType<Confetti>()->bursting());
}

TEST(MemoryFeelTest, ANewRecordIsCelebrated) {
    HeadlessGame game;
    game.prefs().setString(k::idioma, "de");
    openFixed(game, 1);
    // No time is stored for this level, so finishing it at all sets a record.
    playRound(game);
    ASSERT_TRUE(resultShown(game));
    EXPECT_EQ(game.text("levelName"), "LEICHT");
    EXPECT_EQ(game.text("bestTime"), game.text("txtTime")) << "this round is the best now";
    EXPECT_TRUE(game.visible("tituloRecord"));
    EXPECT_EQ(countOf(game.soundsPlayed(), "record"), 1);
    auto* confetti = game.engine().findObjectOfType<Confetti>();
    ASSERT_TRUE(confetti->bursting());
    game.stepSeconds(2);
    EXPECT_FALSE(confetti->bursting()) << "a short celebration";
    // The burst removes its pieces when it ends and leaves no children behind.
    EXPECT_EQ(confetti->object().childCount(), 0u);
}

TEST(MemoryFeelTest, AnExtraLevelShowsItsPointsPartByPart) {
    HeadlessGame game;
    game.prefs().setInt(k::scorearcade, 900);
    openExtra(game, 4, 300);   // level 5: 12 pairs
    // -1 plays all the pairs, and the pause of 1.1 seconds outlasts the one-second removal.
    playPairs(game, -1, 1.1);  // each pair gone before the next: every one scores
    ASSERT_TRUE(game.stepUntil([&] { return resultShown(game); }, 3));
    const int score = game.prefs().getInt(k::memoryPuzzleScore);
    // The seconds left depend on how long the play took, so they are worked out from the stored
    // score: 400, for example, would give 400 - 300 - 60 = 40.
    const int seconds = score - 300 - 12 * 5;
    EXPECT_GT(seconds, 0);
    EXPECT_EQ(game.text("levelName"), "LEVEL 5");
    EXPECT_EQ(pointsText(game, "PairsRow", "Words"), "Pairs  12 × 5");
    EXPECT_EQ(pointsText(game, "PairsRow", "Points"), "+60");
    EXPECT_EQ(pointsText(game, "SecondsRow", "Words"), "Seconds left  " + std::to_string(seconds));
    EXPECT_EQ(pointsText(game, "SecondsRow", "Points"), "+" + std::to_string(seconds));
    EXPECT_EQ(pointsText(game, "ScoreRow", "Words"), "Score: " + std::to_string(score));
    EXPECT_EQ(pointsText(game, "ScoreRow", "Points"), "Best: 900") << "the record, not beaten";
}

TEST(MemoryFeelTest, ALostLevelSaysWhatTheVideoGivesAndWhatAReplayGives) {
    HeadlessGame game;
    openExtra(game, 1, 300);  // level 2, started with 300 points
    playPairs(game, 2, 1.1);
    ASSERT_TRUE(game.stepUntil([&] { return game.visible("botonRewardedAd"); }, 70));
    // 300 + 2 × 5 = 310 is what the video preserves; a plain replay goes back to the 300 stored at
    // the level's start.
    EXPECT_EQ(game.text("keepHint"), "Replay this level and keep your 310 points");
    EXPECT_EQ(game.text("restartHint"), "Or start the level over with 300 points");
    EXPECT_EQ(game.text("levelName"), "LEVEL 2");
}

TEST(MemoryFeelTest, TheStartDialogHidesTheBoardAndShowsTheLevelOnce) {
    HeadlessGame game;
    openExtra(game, 2, 0, false);
    game.step(2);
    auto* board = game.find("Board")->getComponent<engine::OpacityGroup>();
    // Stops the test here if the board has no opacity group, because board is dereferenced below.
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(tiles(game).size(), 1u) << "the deal's first card is there";
    // The board is hidden through its opacity alone: the dealt tile exists and is counted, but is
    // drawn fully transparent.
    EXPECT_EQ(board->alpha, 0) << "but not seen";
    EXPECT_EQ(game.text("levelLabel"), "LEVEL 3");
    EXPECT_EQ(game.find("newGameButtonSmall/Text"), nullptr) << "the badge's label is not shown";
    ASSERT_TRUE(game.tap("botonStart"));
    // No step is made between the tap and this check, so the board has to be shown by the tap
    // itself and not by a later fade.
    EXPECT_EQ(board->alpha, 1);
}

}  // namespace
}  // namespace pairs::memory_test
