#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "shell/pref_keys.h"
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
    const std::regex stamp(R"(^\{"time": "[^"]*", )");
    for (std::string line; std::getline(in, line);)
        lines.push_back(std::regex_replace(line, stamp, ""));
    return lines;
}

TEST(FirstSessionTest, TheShellScreensSendTheirEventsInOrderToTheOutbox) {
    char name[] = "/tmp/pairs-session-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::filesystem::path data = name;
    HeadlessOptions options;
    options.dataDir = data;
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
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

}  // namespace
}  // namespace pairs
