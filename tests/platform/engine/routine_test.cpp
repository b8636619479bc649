/*
 * Starts coroutines on an owner component, runs frames, and checks when each one resumes and when
 * it ends. The routines report through the fixture's steps and resumedAt, or through a counter or
 * frame number passed by pointer. An ending shows in two ways: routineCount() falls, and the
 * recorded steps stay the same after more frames than the wait needed.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine_test {
namespace {

class RoutineTest : public EngineTest {
protected:
    std::vector<std::string> steps;
    // -1 means not resumed yet; the frame loop in the wait test runs until this turns
    // non-negative.
    long resumedAt = -1;

    // Coroutine lambdas with captures dangle once the closure is gone: plain functions only.
    static Routine waitAndRecord(Engine* e, double seconds, long* out) {
        co_await wait(seconds);
        *out = e->time().frameCount();
    }
    static Routine countFrames(int* frames) {
        // The loop has no exit of its own, so it lasts until it is stopped or its owner goes.
        for (;;) {
            co_await nextFrame();
            ++*frames;
        }
    }
    static Routine tick(double seconds, int* count) {
        for (;;) {
            co_await wait(seconds);
            ++*count;
        }
    }
    static Routine stopSelfOnSecondLap(Probe* owner, RoutineId* self, int* laps) {
        for (;;) {
            // The wait must come before *self is read: the first step runs inside startRoutine(),
            // before the caller has stored the returned id.
            co_await nextFrame();
            if (++*laps == 2) owner->stopRoutine(*self);
        }
    }

    // A member coroutine keeps the fixture's this pointer, and it reads the fixture's engine, so
    // it suits routines started on that engine and no other.
    Routine waitThenNote(double seconds) {
        steps.push_back("first");
        co_await wait(seconds);
        resumedAt = engine.time().frameCount();
        steps.push_back("after wait");
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    Probe& owner = engine.createObject("owner").addComponent<Probe>();
    owner.startRoutine(waitThenNote(1));
    EXPECT_EQ(steps, std::vector<std::string>{"first"});
}

TEST_F(RoutineTest, WaitResumesOnTheFirstFrameAtWhichTheTimeHasPassed) {
    struct Case {
        double frameSeconds;
        long expectedFrame;
    };
    // 0.7 s: seven frames of 0.1 s, 42 of 1/60 s, and the 0.4 s frame that crosses it.
    for (Case c : {Case{0.1, 7}, Case{1.0 / 60, 42}, Case{0.4, 2}}) {
        // A fresh engine for each case keeps one frame length's clock and frame count out of the
        // next.
        Engine e;
        steps.clear();
        resumedAt = -1;
        Probe& owner = e.createObject("owner").addComponent<Probe>();
        e.frame(c.frameSeconds, {});  // the wait starts after one frame
        long startFrame = e.time().frameCount();
        owner.startRoutine(waitAndRecord(&e, 0.7, &resumedAt));
        // The cap of 100 frames turns a routine that does not resume into a failed comparison
        // instead of an endless loop.
        for (int i = 0; i < 100 && resumedAt < 0; ++i) e.frame(c.frameSeconds, {});
        EXPECT_EQ(resumedAt - startFrame, c.expectedFrame) << "frame length " << c.frameSeconds;
    }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsWaitsButNotFrameWaits) {
    Probe& owner = engine.createObject("owner").addComponent<Probe>();
    int frames = 0;
    owner.startRoutine(waitThenNote(0.7));
    owner.startRoutine(countFrames(&frames));
    engine.time().setTimeScale(0);
    step(600);
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_EQ(frames, 600);
    engine.time().setTimeScale(1);
    // 42 frames of 1/60 s make up the whole 0.7 s, so the 600 held frames need not have counted.
    step(42);
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(RoutineTest, WaitOfZeroResumesOnTheNextFrameNotTheSameOne) {
    Probe& owner = engine.createObject("owner").addComponent<Probe>();
    owner.startRoutine(waitThenNote(0));
    EXPECT_EQ(steps.size(), 1u);
    step();
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(RoutineTest, EndsWithItsOwnersDestruction) {
    Object& o = engine.createObject("owner");
    Probe& owner = o.addComponent<Probe>();
    owner.startRoutine(waitThenNote(0.5));
    engine.destroy(o);
    EXPECT_EQ(engine.routineCount(), 1u) << "the owner lives to the end of the frame";
    step();
    EXPECT_EQ(engine.routineCount(), 0u);
    // 60 frames outlast the 0.5 s wait; a surviving routine would have added "after wait".
    step(60);
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(RoutineTest, EndsWithTheSceneButNotWithAKeptObject) {
    engine.registerScene("a", [&](Engine& e) {
        e.createObject("scene owner").addComponent<Probe>().startRoutine(waitThenNote(0.5));
    });
    engine.registerScene("b", [](Engine&) {});
    engine.loadSceneNow("a");
    Object& kept = engine.createObject("kept");
    engine.keepAcrossLoads(kept);
    int keptSteps = 0;
    kept.addComponent<Probe>().startRoutine(tick(0.1, &keptSteps));
    // The swap comes at the end of the next step, which takes the scene's owner and its routine
    // with it.
    engine.loadScene("b");
    step();
    EXPECT_EQ(engine.routineCount(), 1u);
    step(60);
    EXPECT_EQ(steps.size(), 1u) << "the scene's routine never resumed";
    EXPECT_GT(keptSteps, 5);
}

TEST_F(RoutineTest, StopEndsARoutineEvenFromInsideItself) {
    Probe& owner = engine.createObject("owner").addComponent<Probe>();
    RoutineId other = owner.startRoutine(waitThenNote(0.1));
    RoutineId self{};
    int laps = 0;
    self = owner.startRoutine(stopSelfOnSecondLap(&owner, &self, &laps));
    // This one is stopped from outside while suspended in its wait, the other from within its own
    // body.
    owner.stopRoutine(other);
    EXPECT_FALSE(engine.routineRunning(other));
    step(30);
    EXPECT_EQ(laps, 2);
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_EQ(engine.routineCount(), 0u);
}

}  // namespace
}  // namespace engine_test
