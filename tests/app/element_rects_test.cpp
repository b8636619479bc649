// The rectangles a driving program (the browser tests) reads to tap named elements.
#include "app/element_rects.h"

#include <gtest/gtest.h>

#include "platform/engine/ui.h"
#include "testing/headless_game.h"

namespace {

// Leaves points in canvas units, so the numbers in the JSON compare directly with those from
// `game.centre`.
engine::Vec2 same(engine::Vec2 p) {
    return p;
}

TEST(ElementRects, NamesPathsAndTextsAreQuotedAsJson) {
    headless::HeadlessGame game;
    engine::Engine& engine = game.engine();
    engine::Object& root = engine.createObject("Root");
    engine::Object& odd = engine.createObject("say \"hi\" \\ now", &root);
    odd.addComponent<engine::Text>().text = "line\nnext \x01";
    const std::string json = app::elementRectsJson(engine, same);
    EXPECT_NE(json.find(R"("name":"say \"hi\" \\ now","path":"Root/say \"hi\" \\ now")"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("text":"line\u000anext \u0001")"), std::string::npos) << json;
}

TEST(ElementRects, TheConsentButtonsRectangleIsCentredWhereAScriptTapsIt) {
    headless::HeadlessGame game;
    game.start();
    game.stepSeconds(0.5);
    ASSERT_EQ(game.scene(), "Privacy");
    const std::string json = app::elementRectsJson(game.engine(), same);
    const size_t at = json.find(R"({"name":"botonAceptar")");
    ASSERT_NE(at, std::string::npos) << json;
    auto field = [&](const char* name) {
        // The 4 skips a quote, a one-letter name, a quote and a colon, so `field` works for
        // one-letter names only. The search starts at `at`, which passes over elements listed
        // before the button, and `stof` stops at the first character that is not part of the
        // number.
        return std::stof(json.substr(json.find(std::string("\"") + name + "\":", at) + 4));
    };
    // With canvas units unchanged, x, y is the lower corner and w, h the size.
    const engine::Vec2 centre{field("x") + field("w") / 2, field("y") + field("h") / 2};
    const auto expected = game.centre("botonAceptar");
    ASSERT_TRUE(expected);
    EXPECT_NEAR(centre.x, expected->x, 0.2f);
    EXPECT_NEAR(centre.y, expected->y, 0.2f);
    EXPECT_NE(json.find(R"("text":"Accept and play")"), std::string::npos);
}

}  // namespace
