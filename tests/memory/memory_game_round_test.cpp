#include <array>
#include <optional>
#include <set>

#include "memory_test_support.h"

namespace pairs::memory_test {
namespace {

// What a frame puts on screen: the clear colour, and each picture with the colour it is
// drawn in.
struct DrawnFrame final : engine::Renderer {
    engine::Color background;
    std::vector<std::pair<std::string, engine::Color>> pictures;

    void begin(engine::Color clear, engine::Vec2) override {
        background = clear;
        pictures.clear();
    }
    void image(const engine::ImageDraw& draw) override {
        if (draw.picture) pictures.emplace_back(draw.picture->texture, draw.color);
    }
    void text(const engine::TextDraw&) override {}
    void end() override {}

    // The colours `texture` is drawn in, one per draw.
    std::vector<engine::Color> colours(const std::string& texture) const {
        std::vector<engine::Color> out;
        for (const auto& [name, colour] : pictures)
            if (name == texture) out.push_back(colour);
        return out;
    }
};

DrawnFrame drawn(HeadlessGame& game) {
    DrawnFrame frame;
    game.engine().draw(frame);
    return frame;
}

void expectColour(engine::Color seen, std::array<int, 4> rgba) {
    const engine::Color want = engine::Color::rgba8(rgba[0], rgba[1], rgba[2], rgba[3]);
    EXPECT_NEAR(seen.r, want.r, 1e-4);
    EXPECT_NEAR(seen.g, want.g, 1e-4);
    EXPECT_NEAR(seen.b, want.b, 1e-4);
    EXPECT_NEAR(seen.a, want.a, 1e-4);
}

double now(HeadlessGame& game) {
    return game.engine().time().timeExact();
}

// Steps frame by frame until `done` holds; the game time at that frame.
double timeWhen(HeadlessGame& game, const std::function<bool()>& done) {
    EXPECT_TRUE(game.stepUntil(done, 5));
    return now(game);
}

TEST(MemoryRoundTest, ARoundPlayedToTheEndKeepsItsTimings) {
    HeadlessGame game;
    openFixed(game, 1);
    auto pairs = pairsOnBoard(game);
    ASSERT_EQ(pairs.size(), 6u);

    // Every pair shows its own picture on exactly its two tiles.
    std::set<std::string> faces;
    for (auto& [index, both] : pairs) {
        ASSERT_EQ(both.size(), 2u);
        auto face = [](const ObjectRef& t) {
            return t->child(1)->getComponent<engine::Image>()->picture.texture;
        };
        EXPECT_EQ(face(both[0]), face(both[1]));
        EXPECT_FALSE(face(both[0]).empty());
        faces.insert(face(both[0]));
    }
    EXPECT_EQ(faces.size(), 6u);

    // The clock starts when the first tile is reported, 0.7 s after the tap.
    ObjectRef first = pairs[0][0];
    tapTile(game, first);
    const double tapped = now(game);
    const double firstReport = timeWhen(game, [&] { return memoryTile(*first).canFlip; });
    EXPECT_NEAR(firstReport - tapped, 0.7, kFrame + 1e-6);
    EXPECT_EQ(game.text("timerLabel"), "00:00.000");
    game.step();
    EXPECT_NE(game.text("timerLabel"), "00:00.000");

    // An unmatched pair turns back together, the moment the second tile is reported.
    ObjectRef other = pairs[1][0];
    tapTile(game, other);
    ASSERT_TRUE(game.stepUntil([&] { return memoryTile(*other).canFlip; }, 2));
    EXPECT_FALSE(animatorOf(*first).getBool("image visible"));
    EXPECT_FALSE(animatorOf(*other).getBool("image visible"));
    game.stepSeconds(0.5);

    // A matched pair is removed one second after its second report.
    tapTile(game, pairs[0][0]);
    tapTile(game, pairs[0][1]);
    const double matched =
        timeWhen(game, [&] { return animatorOf(*pairs[0][1]).getBool("remove tile"); });
    EXPECT_TRUE(animatorOf(*pairs[0][0]).getBool("remove tile"));
    const double removed = timeWhen(game, [&] { return !pairs[0][0] && !pairs[0][1]; });
    EXPECT_NEAR(removed - matched, 1.0, kFrame + 1e-6);

    // The rest; the final time includes the last pair's second of removal.
    double lastReport = 0;
    for (int p = 1; p < 6; ++p) {
        tapTile(game, pairs[p][0]);
        tapTile(game, pairs[p][1]);
        ObjectRef later = pairs[p][1];
        lastReport = timeWhen(game, [&] { return memoryTile(*later).canFlip; });
        // Before the last pair, the others finish their removal: the check that ends the
        // round is then the last pair's own.
        if (p == 4) game.stepSeconds(1.1);
    }
    const double finished = timeWhen(game, [&] { return resultShown(game); });
    EXPECT_NEAR(finished - lastReport, 1.0, kFrame + 1e-6);

    const float stored = game.prefs().getFloat(k::time(1));
    EXPECT_NEAR(stored, finished - firstReport, 1e-3);
    EXPECT_EQ(game.prefs().getString(k::txttime(1)), game.text("timerLabel"));
    EXPECT_EQ(game.text("txtTime"), game.text("timerLabel"));
    EXPECT_TRUE(game.visible("tituloRecord"));
    // The clock stopped with the round.
    const std::string shown = game.text("timerLabel");
    game.stepSeconds(1);
    EXPECT_EQ(game.text("timerLabel"), shown);
    EXPECT_EQ(game.eventNames(), (std::vector<std::string>{"Iniciar Nivel", "Nivel Completado"}));
    EXPECT_EQ(game.events()[1].values, (platform::EventValues{{"nivel", 1}}));
    // The end of a round is reported once, however often it is heard.
    controller(game)->GameOver();
    EXPECT_EQ(game.events().size(), 2u);
}

TEST(MemoryRoundTest, AFaceUpTileIgnoresTapsAndTurnsPairInReportOrder) {
    HeadlessGame game;
    openFixed(game, 2);
    auto pairs = pairsOnBoard(game);
    ObjectRef a = pairs[0][0], b = pairs[1][0], c = pairs[2][0];
    auto reports = [&] { return countOf(game.soundsPlayed(), "carta"); };

    // Tapping a turning tile again does not turn it twice.
    tapTile(game, a);
    game.stepSeconds(0.2);
    tapTile(game, a);
    game.stepSeconds(0.8);
    EXPECT_EQ(reports(), 1);

    // Tapping the waiting, face-up tile changes nothing: it is not matched with itself.
    tapTile(game, a);
    game.stepSeconds(1.5);
    EXPECT_EQ(reports(), 1);
    ASSERT_TRUE(a);
    EXPECT_FALSE(animatorOf(*a).getBool("remove tile"));
    EXPECT_TRUE(animatorOf(*a).getBool("image visible"));

    // Its partner still matches it.
    tapTile(game, pairs[0][1]);
    game.stepSeconds(2);
    EXPECT_FALSE(a);
    EXPECT_FALSE(pairs[0][1]);

    // Three quick taps: the first two reports pair up, the third waits.
    tapTile(game, b);
    tapTile(game, c);
    tapTile(game, pairs[3][0]);
    game.stepSeconds(0.8);
    EXPECT_FALSE(animatorOf(*b).getBool("image visible"));
    EXPECT_FALSE(animatorOf(*c).getBool("image visible"));
    EXPECT_TRUE(animatorOf(*pairs[3][0]).getBool("image visible"));
    tapTile(game, pairs[3][1]);
    game.stepSeconds(2);
    EXPECT_FALSE(pairs[3][0]);
}

TEST(MemoryRoundTest, BoardShapeFollowsTheBoardElementsProportions) {
    struct Case {
        int width, height;
        int nivel;
        int x, y;
        const char* ratio;
    };
    // The board keeps 90 units at each side, 250 for the header and 160 for the banner: on
    // a 1080 x 1910 screen it is 900 x 1500, exactly 3 to 5, which counts as wide.
    for (Case c : {Case{1080, 1920, 1, 3, 4, "Proporción: 0.5960265"},
                   {1080, 1910, 1, 4, 3, "Proporción: 0.6"},
                   {1920, 1080, 1, 4, 3, nullptr},
                   {1080, 1920, 4, 6, 7, nullptr},
                   {1080, 2340, 4, 6, 7, nullptr},
                   {1440, 1920, 4, 7, 6, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " nivel " +
                     std::to_string(c.nivel));
        HeadlessOptions options;
        options.screenWidth = c.width;
        options.screenHeight = c.height;
        HeadlessGame game(options);
        openFixed(game, c.nivel);
        EXPECT_EQ(controller(game)->x, c.x);
        EXPECT_EQ(controller(game)->y, c.y);
        if (c.ratio) {
            EXPECT_TRUE(logHas(game, c.ratio));
        }

        // The columns fill the board's width exactly; the rows sit in its middle.
        auto all = tiles(game);
        ASSERT_EQ(static_cast<int>(all.size()), c.x * c.y);
        engine::Rect board = game.find("Board")->rect().canvasBounds();
        float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
        for (Object* t : all) {
            engine::Rect r = t->rect().canvasBounds();
            left = std::min(left, r.x);
            right = std::max(right, r.x + r.width);
            bottom = std::min(bottom, r.y);
            top = std::max(top, r.y + r.height);
        }
        EXPECT_NEAR(left, board.x, 0.01);
        EXPECT_NEAR(right, board.x + board.width, 0.01);
        EXPECT_NEAR((top + bottom) / 2, board.y + board.height / 2, 12);
    }
}

TEST(MemoryRoundTest, ABoardTheSceneCannotFillIsReported) {
    HeadlessGame game;
    ensureScenes(game);
    game.open("Memory game");  // no "nivel": the scene's own 3 x 4
    controller(game)->y = 3;
    game.stepSeconds(1.5);
    EXPECT_TRUE(logHas(game, "Odd number of tiles"));
    EXPECT_EQ(tiles(game).size(), 8u);

    HeadlessGame small;
    ensureScenes(small);
    small.open("Memory game");
    controller(small)->images.resize(5);
    small.stepSeconds(1.5);
    EXPECT_TRUE(logHas(small, "Not enough images"));
    EXPECT_TRUE(tiles(small).empty());
    small.pressBack();
    small.step();
    EXPECT_EQ(small.scene(), "Inicio");
}

TEST(MemoryRoundTest, TheSoundButtonFlipsTheSettingAndSilencesTheTurns) {
    HeadlessGame game;
    game.prefs().setString(k::sonido, "on");
    openFixed(game, 1);
    EXPECT_EQ(game.picture("botonSound"), "iconosonido_on");
    game.tap("botonSound");
    EXPECT_EQ(game.prefs().getString(k::sonido), "off");
    EXPECT_EQ(game.picture("botonSound"), "iconosonido_off");
    EXPECT_TRUE(logHas(game, "Nuevo Sonido: off"));

    tapTile(game, pairsOnBoard(game)[0][0]);
    game.stepSeconds(1);
    EXPECT_EQ(countOf(game.soundsPlayed(), "carta"), 0);

    game.tap("botonSound");
    EXPECT_EQ(game.prefs().getString(k::sonido), "on");
    EXPECT_EQ(game.picture("botonSound"), "iconosonido_on");
    tapTile(game, pairsOnBoard(game)[1][0]);
    game.stepSeconds(1);
    EXPECT_EQ(countOf(game.soundsPlayed(), "carta"), 1);
}

// The level's camera colour, tile tint and back picture, as the frame draws them.
TEST(MemoryLookTest, EachLevelIsDrawnInItsOwnColours) {
    struct Case {
        int level;  // 0: the extra mode
        std::array<int, 4> camera, tint;
        const char* back;
    };
    for (Case c : {Case{1, {136, 212, 237, 0}, {44, 105, 177, 255}, "fondo_nivel1"},
                   {2, {204, 217, 157, 0}, {102, 155, 60, 255}, "fondo_nivel2"},
                   {3, {235, 170, 144, 0}, {220, 72, 41, 255}, "fondo_nivel3"},
                   {4, {223, 157, 188, 0}, {238, 5, 114, 255}, "fondo_nivel4"},
                   {0, {189, 229, 212, 0}, {57, 205, 253, 255}, "fondo_nivelextra"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        HeadlessGame game;
        if (c.level > 0) {
            openFixed(game, c.level);
        } else {
            openExtra(game, 0, 0);
        }
        game.stepSeconds(0.5);  // the last dealt tile settles
        const size_t dealt = tiles(game).size();
        ASSERT_GT(dealt, 0u);
        const DrawnFrame frame = drawn(game);
        expectColour(frame.background, c.camera);
        const auto plates = frame.colours("card_face");
        ASSERT_EQ(plates.size(), dealt);
        for (engine::Color plate : plates) expectColour(plate, c.tint);
        EXPECT_EQ(frame.colours(c.back).size(), dealt) << "every face-down tile shows " << c.back;
    }
}

// Without a stored level, or with one outside 1 to 4, the scene plays its own board in the
// template's colours; only a stored value names the line picture, the event and the record.
TEST(MemoryLookTest, AFixedSceneWithoutAKnownLevelKeepsTheScenesBoard) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        std::array<int, 4> tint;  // the template's plate is untinted
        const char* line;         // the line picture; "" when none is packaged
        int recordLevel;          // the record goes under "time" and "txttime" with this
    };
    for (Case c : {Case{"absent", std::nullopt, {44, 105, 177, 255}, "linea_nivel1", 1},
                   {"0", 0, {255, 255, 255, 255}, "", 0},
                   {"5", 5, {255, 255, 255, 255}, "", 5},
                   {"-3", -3, {255, 255, 255, 255}, "", -3}}) {
        SCOPED_TRACE(c.name);
        HeadlessGame game;
        ensureScenes(game);
        if (c.stored) game.prefs().setInt(k::nivel, *c.stored);
        game.open("Memory game");
        finishDeal(game);
        game.stepSeconds(0.5);
        EXPECT_EQ(controller(game)->x, 3);
        EXPECT_EQ(controller(game)->y, 4);
        const DrawnFrame frame = drawn(game);
        expectColour(frame.background, {136, 212, 237, 0});
        for (engine::Color plate : frame.colours("card_face")) expectColour(plate, c.tint);
        EXPECT_EQ(frame.colours("fondo_nivel1").size(), 12u);
        EXPECT_EQ(game.picture("linea"), c.line);
        if (c.stored) {
            EXPECT_EQ(game.eventNames(), std::vector<std::string>{"Iniciar Nivel"});
            EXPECT_EQ(game.events()[0].values, (platform::EventValues{{"nivel", *c.stored}}));
        } else {
            EXPECT_TRUE(game.eventNames().empty());
        }

        // The round plays to its end like any other.
        playRound(game);
        ASSERT_TRUE(resultShown(game));
        EXPECT_GT(game.prefs().getFloat(k::time(c.recordLevel)), 1.0f);
        EXPECT_EQ(game.prefs().getString(k::txttime(c.recordLevel)), game.text("timerLabel"));
    }
}

}  // namespace
}  // namespace pairs::memory_test
