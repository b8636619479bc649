/*
 * Pushes hand-made SDL events into the queue and checks what the host makes of them, one poll
 * standing for one frame. The fixture opens a headless window, its helpers build mouse, finger,
 * key and window events, and frame() polls once and returns the resulting input. Events pushed
 * before a frame() call are what that poll has to work through, so the order of pushes and polls
 * is the scenario under test. Positions go in as window pixels or fractions and come out in canvas
 * units, 1080 across and counted from the bottom.
 */
#include "sdl_test_support.h"

namespace {

using engine::TouchPhase;

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdltest::useHeadlessDrivers();
        ASSERT_TRUE(host.open({}, log));
        windowW = host.pixelWidth();  // the offscreen driver has one pixel per window unit
        windowH = host.pixelHeight();
        canvas = host.canvasSize();
        // Events queued while the window opened would otherwise be mixed into the first polled
        // frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { host.close(); }

    // Takes window pixels counted from the top left. A which of SDL_TOUCH_MOUSEID marks the event
    // as one SDL derives from a touch.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Unlike mouse(), takes fractions of the window from 0 to 1, as SDL reports fingers, with y
    // growing downwards.
    void finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    void windowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    // Polls exactly once, so each call uses up a frame even when its result is ignored. It expects
    // the host to keep running, which is why the quit test calls poll itself.
    engine::InputFrame frame() {
        engine::InputFrame in;
        EXPECT_TRUE(host.poll(in));
        return in;
    }

    sdltest::TestLog log;
    sdl::SdlHost host;
    int windowW = 0, windowH = 0;
    engine::Vec2 canvas;
};

TEST_F(SdlInputTest, ClickShorterThanAFrameKeepsBothEdgesInCanvasUnits) {
    ASSERT_GT(windowW, 0);
    // A quarter across is 1080 / 4 = 270 canvas units. A quarter down from the top is three
    // quarters up from the bottom, hence canvas.y * 0.75. The tolerance of 3 absorbs the integer
    // division.
    mouse(SDL_MOUSEBUTTONDOWN, windowW / 4, windowH / 4);
    mouse(SDL_MOUSEBUTTONUP, windowW / 4, windowH / 4);
    auto in = frame();
    EXPECT_TRUE(in.mouseWentDown);
    EXPECT_TRUE(in.mouseWentUp);
    EXPECT_FALSE(in.mouseHeld);
    EXPECT_NEAR(in.mousePosition.x, 270, 3);
    EXPECT_NEAR(in.mousePosition.y, canvas.y * 0.75f, 3);
    auto next = frame();
    EXPECT_FALSE(next.mouseWentDown || next.mouseWentUp);
}

TEST_F(SdlInputTest, HeldButtonSpansFramesWithOneEdgeEach) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    auto down = frame();
    EXPECT_TRUE(down.mouseWentDown && down.mouseHeld && !down.mouseWentUp);
    auto held = frame();
    EXPECT_TRUE(held.mouseHeld && !held.mouseWentDown && !held.mouseWentUp);
    mouse(SDL_MOUSEBUTTONUP, 10, 10);
    auto up = frame();
    EXPECT_TRUE(up.mouseWentUp && !up.mouseHeld && !up.mouseWentDown);
}

TEST_F(SdlInputTest, TouchWithItsEmulatedMouseEventsCountsOnce) {
    finger(SDL_FINGERDOWN, 0.5f, 0.25f);
    // A touch screen can yield both events for one tap. Counting the mouse one as well would make
    // a single tap act twice.
    mouse(SDL_MOUSEBUTTONDOWN, windowW / 2, windowH / 4, SDL_TOUCH_MOUSEID);
    auto began = frame();
    ASSERT_EQ(began.touches.size(), 1u);
    EXPECT_EQ(began.touches[0].phase, TouchPhase::began);
    EXPECT_NEAR(began.touches[0].position.x, 540, 1);
    EXPECT_NEAR(began.touches[0].position.y, canvas.y * 0.75f, 1);
    EXPECT_FALSE(began.mouseWentDown || began.mouseHeld);

    // With no new event a finger still down has to be reported, as stationary rather than missing.
    auto still = frame();
    ASSERT_EQ(still.touches.size(), 1u);
    EXPECT_EQ(still.touches[0].phase, TouchPhase::stationary);

    finger(SDL_FINGERMOTION, 0.6f, 0.25f);
    auto moved = frame();
    ASSERT_EQ(moved.touches.size(), 1u);
    EXPECT_EQ(moved.touches[0].phase, TouchPhase::moved);
    // 0.6 of 1080 is 648.
    EXPECT_NEAR(moved.touches[0].position.x, 648, 1);

    finger(SDL_FINGERUP, 0.6f, 0.25f);
    mouse(SDL_MOUSEBUTTONUP, windowW / 2, windowH / 4, SDL_TOUCH_MOUSEID);
    auto ended = frame();
    ASSERT_EQ(ended.touches.size(), 1u);
    EXPECT_EQ(ended.touches[0].phase, TouchPhase::ended);
    EXPECT_FALSE(ended.mouseWentUp);
    // An ended touch is shown in one frame and is gone from the next.
    EXPECT_TRUE(frame().touches.empty());
}

TEST_F(SdlInputTest, TapShorterThanAFrameBeginsThenEnds) {
    finger(SDL_FINGERDOWN, 0.1f, 0.1f);
    finger(SDL_FINGERUP, 0.1f, 0.1f);
    auto first = frame();
    ASSERT_EQ(first.touches.size(), 1u);
    EXPECT_EQ(first.touches[0].phase, TouchPhase::began);
    // Nothing was pushed in between: the end was held back from the first frame, since a touch
    // shows one phase per frame.
    auto second = frame();
    ASSERT_EQ(second.touches.size(), 1u);
    EXPECT_EQ(second.touches[0].phase, TouchPhase::ended);
    EXPECT_TRUE(frame().touches.empty());
}

// A slow frame must not swallow a quick second tap, e.g. two tiles turned in a row.
TEST_F(SdlInputTest, SecondTapOfOneFingerInOneFrameComesInTheNextFrames) {
    finger(SDL_FINGERDOWN, 0.1f, 0.1f);
    finger(SDL_FINGERUP, 0.1f, 0.1f);
    finger(SDL_FINGERDOWN, 0.9f, 0.5f);
    finger(SDL_FINGERUP, 0.9f, 0.5f);
    std::vector<std::pair<TouchPhase, float>> seen;
    // Four phases need four polls, and the fifth would reveal anything reported twice. The
    // expected x values are 0.1 * 1080 = 108 and 0.9 * 1080 = 972.
    for (int i = 0; i < 5; ++i)
        for (const auto& t : frame().touches) seen.push_back({t.phase, t.position.x});
    const std::vector<std::pair<TouchPhase, float>> expected = {{TouchPhase::began, 108},
                                                                {TouchPhase::ended, 108},
                                                                {TouchPhase::began, 972},
                                                                {TouchPhase::ended, 972}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, expected[i].first) << i;
        EXPECT_NEAR(seen[i].second, expected[i].second, 1) << i;
    }
}

TEST_F(SdlInputTest, SecondClickInOneFrameComesInTheNextFrame) {
    mouse(SDL_MOUSEBUTTONDOWN, windowW / 4, windowH / 4);
    mouse(SDL_MOUSEBUTTONUP, windowW / 4, windowH / 4);
    mouse(SDL_MOUSEBUTTONDOWN, windowW * 3 / 4, windowH / 4);
    mouse(SDL_MOUSEBUTTONUP, windowW * 3 / 4, windowH / 4);
    // Pushed after the second click, so it must wait with it. Delivering it in the first frame
    // would put it ahead of an earlier click.
    key(SDLK_5);
    auto first = frame();
    EXPECT_TRUE(first.mouseWentDown && first.mouseWentUp);
    EXPECT_NEAR(first.mousePosition.x, 270, 3);
    EXPECT_TRUE(first.keys.empty());
    auto second = frame();
    EXPECT_TRUE(second.mouseWentDown && second.mouseWentUp);
    // Three quarters of 1080 is 810, so this frame carries the second click's position and not the
    // first's.
    EXPECT_NEAR(second.mousePosition.x, 810, 3);
    EXPECT_EQ(second.keys.size(), 1u);
    auto third = frame();
    EXPECT_FALSE(third.mouseWentDown || third.mouseWentUp);
}

TEST_F(SdlInputTest, TwoFingersGetDistinctIds) {
    finger(SDL_FINGERDOWN, 0.1f, 0.1f, 100);
    finger(SDL_FINGERDOWN, 0.9f, 0.9f, 200);
    auto in = frame();
    ASSERT_EQ(in.touches.size(), 2u);
    EXPECT_NE(in.touches[0].id, in.touches[1].id);
}

TEST_F(SdlInputTest, EscapeAndThePhoneBackButtonAreTheBackKey) {
    struct Case {
        SDL_Keycode sym;
        Uint8 repeat;
        bool back;
    };
    // The third case is a held Escape: its repeats must not go back again and again.
    for (Case c : {Case{SDLK_ESCAPE, 0, true}, Case{SDLK_AC_BACK, 0, true},
                   Case{SDLK_ESCAPE, 1, false}, Case{SDLK_SPACE, 0, false}}) {
        key(c.sym, c.repeat);
        EXPECT_EQ(frame().back, c.back) << c.sym << " repeat " << int(c.repeat);
    }
}

TEST_F(SdlInputTest, KeysThatWentDownComeInOrderWithShiftAndRepeats) {
    using engine::Key;
    key(SDLK_DOWN);
    key(SDLK_a);  // no screen uses letters
    key(SDLK_TAB, 0, KMOD_LSHIFT);
    key(SDLK_KP_7);
    key(SDLK_0);
    key(SDLK_KP_ENTER);
    key(SDLK_BACKSPACE);
    key(SDLK_DELETE);
    key(SDLK_RIGHT, 1);
    key(SDLK_ESCAPE);  // the back key, not one of these
    engine::InputFrame in = frame();
    // Ten presses go in; the letter and Escape are left out, which leaves eight. Keypad 7 and
    // keypad Enter arrive as the same keys as their main-block twins.
    ASSERT_EQ(in.keys.size(), 8u);
    const Key want[] = {Key::down,  Key::tab,       Key::digit7, Key::digit0,
                        Key::enter, Key::backspace, Key::del,    Key::right};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(in.keys[i].key, want[i]) << i;
    EXPECT_TRUE(in.keys[1].shift);
    EXPECT_FALSE(in.keys[0].shift);
    EXPECT_TRUE(in.keys[7].repeat);
    EXPECT_TRUE(in.back);
    EXPECT_TRUE(frame().keys.empty()) << "each press counts in one frame only";
}

TEST_F(SdlInputTest, MinimisedOrInTheBackgroundIsPaused) {
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The pushed event takes effect only when polled, so the frame is needed although its input is
    // dropped.
    frame();
    EXPECT_TRUE(host.paused());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    frame();
    EXPECT_FALSE(host.paused());

    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    frame();
    EXPECT_TRUE(host.paused());
    // Reusing the event is fine because SDL_PushEvent copies it into the queue.
    e.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    frame();
    EXPECT_FALSE(host.paused());
}

TEST_F(SdlInputTest, GoingToTheBackgroundCancelsTouches) {
    finger(SDL_FINGERDOWN, 0.5f, 0.5f);
    // Lets the touch be seen as begun first, so the next frame has only its cancellation to
    // report.
    frame();
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    auto in = frame();
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::canceled);
}

TEST_F(SdlInputTest, QuitEndsPolling) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    engine::InputFrame in;
    EXPECT_FALSE(host.poll(in));
}

}  // namespace
