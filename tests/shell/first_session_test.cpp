#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "game/pref_keys.h"
#include "memory/memory_test_support.h"
#include "shell_test_support.h"

namespace pairs {
namespace {

using headless::HeadlessGame;
using headless::HeadlessOptions;
using namespace shell_test;

// The outbox's lines without their time stamps.
std::vector<std::string> outbox(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    const std::string stamp = R"({"time": ")";
    for (std::string line; std::getline(in, line);) {
        // rfind from position 0 tests only the start of the line. The search for the time's
        // closing quote begins behind the stamp, and the 3 characters skipped are the quote, comma
        // and space. A line that doesn't fit is returned whole, so it shows up as a mismatch
        // instead of being lost.
        size_t end =
            line.rfind(stamp, 0) == 0 ? line.find("\", ", stamp.size()) : std::string::npos;
        lines.push_back(end == std::string::npos ? line : line.substr(end + 3));
    }
    return lines;
}

// A fresh data folder, as on a first start, removed afterwards.
class FirstSessionTest : public ::testing::Test {
protected:
    std::filesystem::path data;
    HeadlessOptions options;

    void SetUp() override {
        // mkdtemp writes the unique name over the six X's, so this must be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/pairs-session-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        data = name;
        options.dataDir = data;
    }
    void TearDown() override {
        // With an error code remove_all reports failure instead of throwing, so a failed clean-up
        // doesn't fail the test.
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

TEST_F(FirstSessionTest, TheShellScreensSendTheirEventsInOrderToTheOutbox) {
    {
        HeadlessGame game(options);
        standInGameScenes(game);
        launch(game);
        const char* steps[] = {"botonAceptar",  "botonRecords", "botonBack",
                               "botonSettings", "botonDE",      "botonSound"};
        for (const char* element : steps) {
            ASSERT_TRUE(tapAndSettle(game, element)) << element;
            game.step();
        }
        // As if an extra game had been played up to its third level before the menu opens.
        game.prefs().setInt(keys::memoryPuzzleLevel, 2);
        game.prefs().setInt(keys::memoryPuzzleScore, 140);
        for (const char* element : {"botonBack", "botonExtra", "botonContinue"}) {
            ASSERT_TRUE(tapAndSettle(game, element)) << element;
            game.step();
        }
        EXPECT_EQ(game.scene(), "Memory game levels");
    }
    // Three settings events are expected for three taps: opening the screen, choosing German and
    // switching the sound. Returning to the menu sends none.
    EXPECT_EQ(
        outbox(data / "events.jsonl"),
        (std::vector<std::string>{
            R"("session": 1, "name": "Iniciar Juego", "values": {"sesiones": 1, "numpartidas": 0}})",
            R"("session": 1, "name": "Ver Privacy Policy"})",
            R"("session": 1, "name": "Aceptar Privacy Policy"})",
            R"("session": 1, "name": "Ver Records"})",
            R"("session": 1, "name": "Ver Settings"})",
            R"("session": 1, "name": "Ver Settings"})",
            R"("session": 1, "name": "Ver Settings"})",
            R"("session": 1, "name": "Ver Seleccionar Nivel"})",
            R"("session": 1, "name": "Continuar Nivel", "values": {"nivel": 3, "puntos": 140}})",
        }));
}

// A whole first session through real taps: consent, an easy round, records, settings, an
// extra level won, then that run continued from the entry screen.
TEST_F(FirstSessionTest, AWholeFirstSessionLeavesItsEventsInOrderInTheOutbox) {
    // Declared outside the game's block because the expected events, built after the game is gone,
    // need it.
    int score = 0;
    {
        HeadlessGame game(options);
        launch(game);
        // An ASSERT in a lambda leaves only the lambda, not the test. The scene checks after some
        // of the calls stop the test when a tap went wrong.
        auto tapAll = [&](std::initializer_list<const char*> elements) {
            for (const char* element : elements) {
                ASSERT_TRUE(tapAndSettle(game, element)) << element << " in " << game.scene();
                game.step();
            }
        };
        tapAll({"botonAceptar", "botonEasy"});
        ASSERT_EQ(game.scene(), "Memory game");
        // The deal has to be finished before the round can be played; the extra level below keeps
        // the same order.
        memory_test::finishDeal(game);
        memory_test::playRound(game);
        ASSERT_TRUE(memory_test::resultShown(game));
        game.pressBack();
        game.step();
        ASSERT_EQ(game.scene(), "Inicio");
        tapAll({"botonRecords"});
        EXPECT_NE(game.text("TimeEasy"), "-") << "the round's time is a record now";
        tapAll({"botonBack", "botonSettings", "botonDE", "botonSound", "botonBack", "botonExtra"});
        ASSERT_EQ(game.scene(), "Memory game levels");
        tapAll({"botonStart"});
        memory_test::finishDeal(game);
        memory_test::playRound(game);
        ASSERT_TRUE(memory_test::resultShown(game));
        // The score depends on the seconds left, so it can't be written down beforehand. It is
        // read once the level is won and must come back unchanged in the event sent on continuing.
        score = game.prefs().getInt(keys::memoryPuzzleScore);
        game.pressBack();
        game.step();
        tapAll({"botonExtra", "botonContinue"});
        EXPECT_EQ(game.scene(), "Memory game levels");
    }
    // The extra level starts as "nivel" 1 and is continued as 2, so winning it has moved the
    // stored progress on by one.
    EXPECT_EQ(
        outbox(data / "events.jsonl"),
        (std::vector<std::string>{
            R"("session": 1, "name": "Iniciar Juego", "values": {"sesiones": 1, "numpartidas": 0}})",
            R"("session": 1, "name": "Ver Privacy Policy"})",
            R"("session": 1, "name": "Aceptar Privacy Policy"})",
            R"("session": 1, "name": "Iniciar Nivel", "values": {"nivel": 1}})",
            R"("session": 1, "name": "Nivel Completado", "values": {"nivel": 1}})",
            R"("session": 1, "name": "Ver Records"})",
            R"("session": 1, "name": "Ver Settings"})",
            R"("session": 1, "name": "Ver Settings"})",
            R"("session": 1, "name": "Ver Settings"})",
            R"("session": 1, "name": "Iniciar Nivel Extra", "values": {"nivel": 1}})",
            R"("session": 1, "name": "Nivel Extra Completado", "values": {"nivel": 1}})",
            R"("session": 1, "name": "Ver Seleccionar Nivel"})",
            R"("session": 1, "name": "Continuar Nivel", "values": {"nivel": 2, "puntos": )" +
                std::to_string(score) + "}}",
        }));
    EXPECT_GT(score, 15) << "three pairs and the seconds left";
}

}  // namespace
}  // namespace pairs
