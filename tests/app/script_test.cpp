/*
 * Checks that script text becomes the steps and the input it describes, and that command-line
 * options are read or refused. parseScript returns either a list of steps or an error with its
 * line. The steps go to a ScriptPlayer, whose beforeFrame is called once ahead of each frame: it
 * fills in that frame's input and returns actions, such as screenshots, a resize or quitting, for
 * the caller to carry out. Tests that need a button to react then pass the input to engine.frame,
 * while those about the input alone just record it.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/script.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace app {
namespace {

TEST(ScriptTest, ReadsEveryCommand) {
    auto parsed = parseScript(
        "# a bug report\n"
        "wait 1.5\n"
        "tap botonEasy\n"
        "tap \"Canvas/Board/3\"\n"
        "drag chip cell\n"
        "back\n"
        "screenshot out.png\r\n"
        "\n"
        "quit\n");
    auto* steps = std::get_if<std::vector<ScriptStep>>(&parsed);
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->size(), 7u);
    using K = ScriptStep::Kind;
    EXPECT_EQ((*steps)[0].kind, K::wait);
    EXPECT_DOUBLE_EQ((*steps)[0].seconds, 1.5);
    EXPECT_EQ((*steps)[2].target, "Canvas/Board/3");
    EXPECT_EQ((*steps)[3].to, "cell");
    EXPECT_EQ((*steps)[5].target, "out.png");
    EXPECT_EQ((*steps)[6].kind, K::quit);
    EXPECT_EQ((*steps)[6].line, 9);
}

TEST(ScriptTest, AByteOrderMarkDoesNotSpoilTheFirstCommand) {
    // The mark's three UTF-8 bytes stand directly before the first word. Were they kept, that word
    // would no longer equal "tap" and the line would be refused.
    auto parsed = parseScript(
        "\xEF\xBB\xBF"
        "tap botonEasy\nquit\n");
    auto* steps = std::get_if<std::vector<ScriptStep>>(&parsed);
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->size(), 2u);
    EXPECT_EQ((*steps)[0].target, "botonEasy");
}

TEST(ScriptTest, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        int line;
        // A fragment to be found anywhere in the message, so a case need not repeat the full
        // wording.
        const char* says;
    };
    for (Case c :
         {Case{"wait 1\njump\n", 2, "unknown command 'jump'"},
          Case{"wait soon\n", 1, "wait needs a number"},
          Case{"wait -1\n", 1, "wait needs a number"},
          Case{"wait 1e308\n", 1, "wait needs a number of seconds from 0 to 86400"},
          Case{"tap\n", 1, "wrong number of arguments for 'tap'"},
          Case{"tap a\ndrag a\n", 2, "wrong number of arguments for 'drag'"},
          Case{"back now\n", 1, "wrong number"}, Case{"\n\ntap \"open\n", 3, "unclosed quote"},
          Case{"key\n", 1, "wrong number"}, Case{"key escape\n", 1, "key needs up, down"},
          Case{"key shift+\n", 1, "key needs"}}) {
        auto parsed = parseScript(c.text);
        auto* error = std::get_if<ScriptError>(&parsed);
        // This ends the whole test, so the cases after a text that wrongly parses are not tried.
        ASSERT_NE(error, nullptr) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
        EXPECT_NE(error->message.find(c.says), std::string::npos) << error->message;
    }
}

TEST(ScriptTest, AKeyStepPressesItInOneFrame) {
    auto parsed = parseScript("key shift+tab\nkey 7\nwait 0.1\nkey enter\n");
    auto* steps = std::get_if<std::vector<ScriptStep>>(&parsed);
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->size(), 4u);
    EXPECT_EQ((*steps)[0].key, engine::Key::tab);
    EXPECT_TRUE((*steps)[0].shift);
    EXPECT_EQ((*steps)[1].key, engine::Key::digit7);
    EXPECT_FALSE((*steps)[1].shift);

    engine::Engine engine;
    ScriptPlayer player(*steps);
    std::vector<std::vector<engine::PressedKey>> pressed;
    // Twelve frames are enough: one for each of the first two keys, about six for 0.1 seconds at
    // 60 frames a second, and one for enter.
    for (int frame = 0; frame < 12 && !player.finished(); ++frame) {
        engine::InputFrame input;
        player.beforeFrame(engine, 1.0 / 60, input);
        pressed.push_back(input.keys);
        engine.frame(1.0 / 60, input);
    }
    ASSERT_GE(pressed.size(), 3u);
    EXPECT_EQ(pressed[0].size(), 1u);
    EXPECT_EQ(pressed[1].size(), 1u) << "one key a frame, as a player presses them";
    EXPECT_EQ(pressed[1][0].key, engine::Key::digit7);
    // Enter is counted over all the frames, because the exact frame in which the wait ends is not
    // what matters here, only that the key is not repeated.
    int enters = 0;
    for (const auto& keys : pressed)
        for (const auto& k : keys) enters += k.key == engine::Key::enter;
    EXPECT_EQ(enters, 1);
}

// Counts the clicks a scripted tap produces on a real button.
TEST(ScriptTest, PlaysWaitsAndTapsFrameByFrame) {
    engine::Engine engine;
    engine.setScreenSize(1080, 1920);
    engine::Object& o = engine.createObject("go");
    o.rect().sizeDelta = {200, 200};
    o.addComponent<engine::Image>();
    int clicks = 0;
    long clickedAt = -1;
    o.addComponent<engine::Button>().addListener([&] {
        ++clicks;
        clickedAt = engine.time().frameCount();
    });
    // No object is called "nothing", so the last tap has no target. The script must still get past
    // it to quit, without a second click.
    auto parsed = parseScript("wait 0.5\ntap go\nscreenshot a.png\ntap nothing\nquit\n");
    ScriptPlayer player(std::get<std::vector<ScriptStep>>(parsed));
    std::vector<std::string> shots;
    bool quit = false;
    for (int frame = 0; frame < 100 && !quit; ++frame) {
        engine::InputFrame input;
        auto actions = player.beforeFrame(engine, 1.0 / 60, input);
        shots.insert(shots.end(), actions.screenshots.begin(), actions.screenshots.end());
        // Quitting is looked at before the engine runs, so the frame that asks for it is not
        // played.
        quit = actions.quit;
        if (!quit) engine.frame(1.0 / 60, input);
    }
    EXPECT_EQ(clicks, 1);
    // At 60 frames a second 0.5 seconds is 30 frames. The tap takes two more, and the button
    // clicks on the release, not on the press.
    EXPECT_EQ(clickedAt, 32) << "30 frames of waiting, then a press and a release";
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
    EXPECT_TRUE(quit);
    EXPECT_TRUE(player.finished());
}

// A shot shows the frame as it stands: the next step's press lands on a later frame.
TEST(ScriptTest, AScreenshotNeverShowsTheNextTappedButtonPressed) {
    engine::Engine engine;
    engine.setScreenSize(1080, 1920);
    engine::Object& o = engine.createObject("go");
    o.rect().sizeDelta = {200, 200};
    o.addComponent<engine::Image>();
    auto& button = o.addComponent<engine::Button>();
    int clicks = 0;
    button.addListener([&] { ++clicks; });
    auto parsed = parseScript("screenshot a.png\ntap go\nscreenshot b.png\ntap go\nquit\n");
    ScriptPlayer player(std::get<std::vector<ScriptStep>>(parsed));
    std::vector<std::string> shots;
    for (int frame = 0; frame < 20; ++frame) {
        engine::InputFrame input;
        auto actions = player.beforeFrame(engine, 1.0 / 60, input);
        if (actions.quit) break;
        // The frame has to run before its screenshots are handled: a shot is of the frame just
        // played, and pressed() is read at that same moment. Reading it earlier would show the
        // state of the frame before.
        engine.frame(1.0 / 60, input);
        for (const auto& shot : actions.screenshots) {
            shots.push_back(shot);
            EXPECT_FALSE(button.pressed()) << shot;
        }
    }
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(clicks, 2);
}

// The input each frame gets from a script of exact steps, frame by frame.
std::vector<engine::InputFrame> framesOf(
    const std::string& text, int count,
    std::vector<ScriptPlayer::FrameActions>* actions = nullptr) {
    auto parsed = parseScript(text);
    auto* steps = std::get_if<std::vector<ScriptStep>>(&parsed);
    // The message is evaluated only when the check fails, so std::get does not throw for a script
    // that parsed.
    EXPECT_NE(steps, nullptr) << std::get<ScriptError>(parsed).message;
    // After a parse error the player gets no steps, and the helper still returns `count` frames,
    // which lets callers index the result without running past its end.
    ScriptPlayer player(steps ? *steps : std::vector<ScriptStep>{});
    // This engine is empty and never runs a frame. That suits steps given by coordinates, but a
    // step that names an object would find none here.
    engine::Engine engine;
    std::vector<engine::InputFrame> frames;
    for (int i = 0; i < count; ++i) {
        // A new input for each frame, so a button that stays held is the player's doing and not
        // left over from the frame before.
        engine::InputFrame input;
        auto a = player.beforeFrame(engine, 1.0 / 60, input);
        if (actions) actions->push_back(a);
        frames.push_back(input);
    }
    return frames;
}

TEST(ScriptTest, ExactStepsGiveTheirInputFrameByFrame) {
    // Press, move and release each take a frame of their own, and `frames` adds idle ones: the
    // press is frame 0, the wait 1 and 2, the move 3, the release 4 and the last idle frame 5.
    auto f = framesOf("press 10 20\nframes 2\nmove 30 40\nrelease 50 60\nframes 1\n", 6);
    EXPECT_TRUE(f[0].mouseWentDown && f[0].mouseHeld);
    EXPECT_EQ(f[0].mousePosition.x, 10);
    // Held, where it was, until it moves.
    EXPECT_TRUE(f[1].mouseHeld && f[2].mouseHeld && !f[1].mouseWentDown);
    EXPECT_EQ(f[2].mousePosition.y, 20);
    EXPECT_TRUE(f[3].mouseHeld);
    EXPECT_EQ(f[3].mousePosition.x, 30);
    EXPECT_TRUE(f[4].mouseWentUp && !f[4].mouseHeld);
    EXPECT_EQ(f[4].mousePosition.y, 60);
    EXPECT_FALSE(f[5].mouseHeld || f[5].mouseWentUp);
}

// The desktop's pointer may rest over the window (in its middle, under a virtual display), or
// click: a replay sees only the script's mouse, which stays where the script left it.
TEST(ScriptTest, TheWindowSystemsPointerNeverReachesAScriptedRun) {
    engine::Engine engine;
    engine.setScreenSize(1080, 1920);
    engine.createObject("go").rect().sizeDelta = {200, 200};
    auto parsed = parseScript("frames 2\ntap go\nframes 2\npress 10 20\nframes 1\n");
    ScriptPlayer player(std::get<std::vector<ScriptStep>>(parsed));
    std::vector<engine::InputFrame> frames;
    for (int i = 0; i < 8; ++i) {
        // Every frame arrives with the device's pointer at 540, 960, and frame 1 with a click as
        // well. The player has to overwrite these fields even in frames where the script does
        // nothing.
        engine::InputFrame input{
            .mousePosition = {540, 960}, .mouseHeld = i == 1, .mouseWentDown = i == 1};
        player.beforeFrame(engine, 1.0 / 60, input);
        frames.push_back(input);
    }
    // A tap aims at the middle of the object's box. It fills frames 2 and 3, after two idle
    // frames, and the pointer then rests there until the press in frame 6.
    const engine::Vec2 centre = engine.find("go")->rect().canvasCentre();
    EXPECT_EQ(frames[0].mousePosition, engine::Vec2{}) << "no step has moved it yet";
    EXPECT_FALSE(frames[1].mouseHeld || frames[1].mouseWentDown) << "the device's click";
    EXPECT_TRUE(frames[2].mouseWentDown);
    EXPECT_TRUE(frames[3].mouseWentUp);
    for (int i : {2, 3, 4, 5}) EXPECT_EQ(frames[i].mousePosition, centre) << "frame " << i;
    EXPECT_FALSE(frames[4].mouseHeld || frames[4].mouseWentUp);
    EXPECT_EQ(frames[6].mousePosition, (engine::Vec2{10, 20}));
    EXPECT_TRUE(frames[7].mouseHeld && !frames[7].mouseWentDown) << "held where it was pressed";
    EXPECT_EQ(frames[7].mousePosition, (engine::Vec2{10, 20}));
}

TEST(ScriptTest, FingersGoThroughEveryPhaseAndFocusLossCancelsThem) {
    using P = engine::TouchPhase;
    // Unlike a press, touch and focus steps take no frame themselves: they gather until the next
    // `frames`. Both fingers therefore begin in frame 0, which is the first of the two frames
    // asked for, and the move falls in frame 2.
    auto f = framesOf(
        "touch began 0 1 1\ntouch began 1 5 5\nframes 2\ntouch moved 0 2 2\nframes 1\n"
        "touch ended 0 3 3\nframes 1\nfocus\nframes 1\n",
        7);
    const auto phases = [](const engine::InputFrame& frame) {
        std::vector<P> out;
        for (const auto& t : frame.touches) out.push_back(t.phase);
        return out;
    };
    EXPECT_EQ(phases(f[0]), (std::vector<P>{P::began, P::began}));
    EXPECT_EQ(phases(f[1]), (std::vector<P>{P::stationary, P::stationary}));
    EXPECT_EQ(phases(f[2]), (std::vector<P>{P::moved, P::stationary}));
    EXPECT_EQ(f[2].touches[0].position.x, 2);
    EXPECT_EQ(phases(f[3]), (std::vector<P>{P::ended, P::stationary}));
    // Finger 0 ended in frame 3 and is no longer listed, so the loss of focus cancels finger 1
    // alone. A canceled finger is reported for one frame and then dropped.
    EXPECT_EQ(phases(f[4]), (std::vector<P>{P::canceled}));
    EXPECT_TRUE(f[5].touches.empty());
}

TEST(ScriptTest, BackgroundPausesTheGameUntilForegroundAndResizeIsAnAction) {
    std::vector<ScriptPlayer::FrameActions> actions;
    // The press is frame 0, the background step takes frame 1 and its wait frames 2 to 4.
    // Foreground and resize take no frame of their own, so both show in frame 5.
    framesOf("press 1 1\nbackground\nframes 3\nforeground\nresize 1920 1080\nframes 1\n", 6,
             &actions);
    EXPECT_FALSE(actions[0].paused);
    EXPECT_FALSE(actions[1].paused) << "the frame that sees the focus go still runs";
    EXPECT_TRUE(actions[2].paused && actions[3].paused && actions[4].paused);
    EXPECT_FALSE(actions[5].paused);
    EXPECT_EQ(actions[5].resize, (std::pair{1920, 1080}));
    auto f = framesOf("press 1 1\nbackground\nframes 1\n", 2);
    EXPECT_TRUE(f[1].mouseWentUp) << "the button comes up when the window goes";
}

TEST(ScriptTest, EveryStepWritesALineThatReadsBackTheSame) {
    // The comparison is exact, so the text is already in the form scriptLine writes: numbers
    // without needless zeros, and names in quotes even where, as in "c", there is no space to
    // protect.
    const std::string text =
        "press 10.5 -3\nmove 0 1919.5\nrelease 1080 0\ntouch began 3 1 2\ntouch moved 3 4 5\n"
        "touch ended 3 6 7\nframes 240\nresize 1024 768\nfocus\nbackground\nforeground\nback\n"
        "quit\ntap \"Canvas/Board/3\"\ndrag \"a b\" \"c\"\nscreenshot \"x y.png\"\n";
    auto parsed = parseScript(text);
    // Must hold before the std::get below, which throws if the script was refused.
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptStep>>(parsed));
    std::string written;
    for (const auto& step : std::get<std::vector<ScriptStep>>(parsed))
        written += scriptLine(step) + "\n";
    EXPECT_EQ(written, text);
    // Each line breaks one rule, among them a missing coordinate, an unknown touch phase, a finger
    // number of 10, a count of zero frames, a width of zero and an argument too many.
    for (const char* bad : {"press 1\n", "touch held 0 1 1\n", "touch began 10 1 1\n", "frames 0\n",
                            "resize 0 10\n", "move x 1\n", "focus now\n"}) {
        EXPECT_TRUE(std::holds_alternative<ScriptError>(parseScript(bad))) << bad;
    }
}

// A driver that appends as it goes, for a million events, holds only what is still to play.
TEST(ScriptTest, APlayerFedStepByStepLetsGoOfWhatItPlayed) {
    engine::Engine engine;
    ScriptPlayer player({});
    for (int event = 0; event < 10'000; ++event) {
        // Steps are added only once the last batch is played, so at most three are ever waiting. A
        // batch lasts about four frames, which makes some 2,500 batches: a player that kept its
        // played steps would soon exceed the limit.
        if (player.finished())
            player.append({{.kind = ScriptStep::Kind::press, .at = {10, 10}},
                           {.kind = ScriptStep::Kind::release, .at = {10, 10}},
                           {.kind = ScriptStep::Kind::frames, .count = 2}});
        engine::InputFrame input;
        player.beforeFrame(engine, 1.0 / 60, input);
        engine.frame(1.0 / 60, input);
        ASSERT_LE(player.stepsHeld(), 3u) << "at event " << event;
    }
}

TEST(OptionsTest, ReadsFlagsAndRefusesBadOnes) {
    // The program's name comes first and is part of the count of 9. Values are given both ways,
    // after an equals sign and as the next argument.
    const char* good[] = {"pairs",     "--scene", "Memory game", "--seed=42", "--headless",
                          "--seconds", "2.5",     "--data-dir",  "/tmp/x"};
    auto parsed = parseOptions(9, good);
    auto* o = std::get_if<Options>(&parsed);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->scene, "Memory game");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->seconds, 2.5);
    EXPECT_EQ(o->dataDir, "/tmp/x");

    // The first entry names its type because the loop takes the list's element type from it; bare
    // inner braces have none to offer. The cases cover malformed, missing and empty values, an
    // unknown flag, and --monkey without --headless, with zero, or together with --seconds.
    for (std::vector<const char*> bad : {std::vector<const char*>{"pairs", "--seed", "-3"},
                                         {"pairs", "--seconds", "soon"},
                                         {"pairs", "--scene"},
                                         {"pairs", "--data-dir", ""},
                                         {"pairs", "--data-dir="},
                                         {"pairs", "--script", ""},
                                         {"pairs", "--monkey", "100"},
                                         {"pairs", "--headless", "--monkey", "0"},
                                         {"pairs", "--headless", "--monkey", "9", "--seconds", "1"},
                                         {"pairs", "--renderer", "fast"},
                                         {"pairs", "--fly"}}) {
        // Options that are refused come back as a std::string in place of Options.
        auto result = parseOptions(static_cast<int>(bad.size()), bad.data());
        EXPECT_TRUE(std::holds_alternative<std::string>(result)) << bad.back();
    }
}

}  // namespace
}  // namespace app
