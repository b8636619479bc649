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

TEST(ScriptTest, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    for (Case c :
         {Case{"wait 1\njump\n", 2, "unknown command 'jump'"},
          Case{"wait soon\n", 1, "wait needs a number"},
          Case{"wait -1\n", 1, "wait needs a number"},
          Case{"tap\n", 1, "wrong number of arguments for 'tap'"},
          Case{"tap a\ndrag a\n", 2, "wrong number of arguments for 'drag'"},
          Case{"back now\n", 1, "wrong number"}, Case{"\n\ntap \"open\n", 3, "unclosed quote"},
          Case{"key\n", 1, "wrong number"}, Case{"key escape\n", 1, "key needs up, down"},
          Case{"key shift+\n", 1, "key needs"}}) {
        auto parsed = parseScript(c.text);
        auto* error = std::get_if<ScriptError>(&parsed);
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
    auto parsed = parseScript("wait 0.5\ntap go\nscreenshot a.png\ntap nothing\nquit\n");
    ScriptPlayer player(std::get<std::vector<ScriptStep>>(parsed));
    std::vector<std::string> shots;
    bool quit = false;
    for (int frame = 0; frame < 100 && !quit; ++frame) {
        engine::InputFrame input;
        auto actions = player.beforeFrame(engine, 1.0 / 60, input);
        shots.insert(shots.end(), actions.screenshots.begin(), actions.screenshots.end());
        quit = actions.quit;
        if (!quit) engine.frame(1.0 / 60, input);
    }
    EXPECT_EQ(clicks, 1);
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
        engine.frame(1.0 / 60, input);
        for (const auto& shot : actions.screenshots) {
            shots.push_back(shot);
            EXPECT_FALSE(button.pressed()) << shot;
        }
    }
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(clicks, 2);
}

TEST(OptionsTest, ReadsFlagsAndRefusesBadOnes) {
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

    for (std::vector<const char*> bad : {std::vector<const char*>{"pairs", "--seed", "-3"},
                                         {"pairs", "--seconds", "soon"},
                                         {"pairs", "--scene"},
                                         {"pairs", "--renderer", "fast"},
                                         {"pairs", "--fly"}}) {
        auto result = parseOptions(static_cast<int>(bad.size()), bad.data());
        EXPECT_TRUE(std::holds_alternative<std::string>(result)) << bad.back();
    }
}

}  // namespace
}  // namespace app
