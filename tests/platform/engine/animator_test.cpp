/*
 * Checks how an Animator turns a changed bool parameter into timed changes of object properties.
 * The fixture gives a tile two motions on one parameter: true plays a card turn in two halves,
 * false applies its end values at once. Tests call setBool, advance time with step and read the
 * tile's scale and the face's active flag. Most steps are 0.025 s, so four of them make one 0.1 s
 * track.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/animator.h"

namespace engine_test {
namespace {

class AnimatorTest : public EngineTest {
protected:
    Object* tile = nullptr;
    Object* face = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        tile = &engine.createObject("tile");
        face = &engine.createObject("face", tile);
        face->setActive(false);
        animator = &tile->addComponent<Animator>();
        // A card turn: edge-on at 0.1 s, face shown there, flat again at 0.2 s.
        animator->motions.push_back(
            {"image visible",
             true,
             {Track{.target = *tile,
                    .property = Property::scaleX,
                    .to = 0,
                    .duration = 0.1f,
                    .ease = Ease::linear},
              Track{.target = *face, .property = Property::active, .to = 1, .delay = 0.1f},
              Track{.target = *tile,
                    .property = Property::scaleX,
                    .to = 1,
                    .delay = 0.1f,
                    .duration = 0.1f,
                    .ease = Ease::linear}}});
        animator->motions.push_back(
            {"image visible",
             false,
             {Track{.target = *tile, .property = Property::scaleX, .to = 0.5f},
              Track{.target = *face, .property = Property::active, .to = 0}}});
        // Components start in their first frame, so one is run before a test sets a parameter.
        step();
    }
};

TEST_F(AnimatorTest, TracksOfOneChangeFollowEachOtherOnOneProperty) {
    animator->setBool("image visible", true);
    // 0.075 s of the first 0.1 s track: linear from 1 to 0 gives 0.25.
    step(3, 0.025);
    EXPECT_NEAR(tile->rect().scale.x, 0.25f, 1e-4);
    EXPECT_FALSE(face->activeSelf());
    // At 0.125 s the 0.1 s delay of the face's track is over.
    step(2, 0.025);
    EXPECT_TRUE(face->activeSelf());
    // At 0.15 s the second scale track is halfway from 0, where the first one ended, to 1.
    step(1, 0.025);
    EXPECT_NEAR(tile->rect().scale.x, 0.5f, 1e-4);
    step(3, 0.025);
    EXPECT_FLOAT_EQ(tile->rect().scale.x, 1);
    EXPECT_FALSE(animator->playing());
}

TEST_F(AnimatorTest, ALaterChangeReplacesRunningTracksAndInstantTracksApplyAtOnce) {
    animator->setBool("image visible", true);
    step(2, 0.025);
    animator->setBool("image visible", false);
    EXPECT_FLOAT_EQ(tile->rect().scale.x, 0.5f) << "no delay, no duration: applied in setBool";
    // The turn would have ended by now, with scale 1 and the face shown.
    step(10, 0.025);
    EXPECT_FLOAT_EQ(tile->rect().scale.x, 0.5f) << "the turn's tracks were dropped";
    EXPECT_FALSE(face->activeSelf());
}

TEST_F(AnimatorTest, SettingTheSameValueAgainPlaysNothing) {
    animator->setBool("image visible", false);  // parameters start false
    EXPECT_FLOAT_EQ(tile->rect().scale.x, 1);
    animator->setBool("image visible", true);
    step(20, 0.025);
    // No track writes 0.7, so a replayed motion would show by overwriting it.
    tile->rect().scale.x = 0.7f;
    animator->setBool("image visible", true);
    step(20, 0.025);
    EXPECT_FLOAT_EQ(tile->rect().scale.x, 0.7f);
}

TEST_F(AnimatorTest, GameTimeDrivesTracksUnlessUnscaledAndDisabledAnimatorsHold) {
    // With time scale 0 no game time passes, so the motion stays at its start.
    engine.time().setTimeScale(0);
    animator->setBool("image visible", true);
    step(10, 0.025);
    EXPECT_FLOAT_EQ(tile->rect().scale.x, 1);
    animator->unscaledTime = true;
    // 0.05 s of real time gives half of the first track: the ten frames spent paused are not made
    // up for.
    step(2, 0.025);
    EXPECT_NEAR(tile->rect().scale.x, 0.5f, 1e-4);
    // The track is still unfinished here, so a disabled animator that went on would change the
    // scale.
    animator->setEnabled(false);
    step(10, 0.025);
    EXPECT_NEAR(tile->rect().scale.x, 0.5f, 1e-4);
}

}  // namespace
}  // namespace engine_test
