// The two memory game scenes: the board with its controller, the top bar, the result panel,
// the extra mode's start overlay and the cell template, with the values a player meets.
#include "memory/memory_scene.h"

#include <sstream>

#include "game/header.h"
#include "game/keyboard_focus.h"
#include "game/palette.h"
#include "game/ui_kit.h"
#include "memory/memory_game.h"
#include "memory/memory_scene_parts.h"

namespace pairs {
namespace {

// Room the screen keeps around the board, in canvas units: the top bar, the banner strip
// (the banner is 150 high) and the side margins.
constexpr float kTopBar = kHeaderHeight;
constexpr float kBannerStrip = 160;
constexpr float kSideMargin = 90;
// Narrow enough that the cards of a six-column board are a thumb wide on a small phone.
constexpr float kSpacing = 6;
// A deal that feels lively, whatever the board size.
constexpr float kDealSeconds = 1.0f;
// Every tile face the assets hold, as their list names them (one picture name a line).
std::vector<engine::Picture> facePool(engine::Engine& engine) {
    std::vector<engine::Picture> pool;
    std::istringstream names(engine.text("faces").value_or(""));
    for (std::string name; std::getline(names, name);)
        if (!name.empty())
            if (engine::Picture p = engine.picture(name)) pool.push_back(p);
    return pool;
}

}  // namespace

void buildMemoryScene(engine::Engine& e, bool useLevels) {
    // The fixed scene's own colour, kept when "nivel" is missing.
    e.camera().backgroundColor = ui::withAlpha(ui::kSky, 0);
    engine::Object& canvas = ui::canvas(e);

    engine::Object& board =
        ui::stretched(canvas, "Board", kSideMargin, kBannerStrip, kSideMargin, kTopBar);
    // Keyboard play starts on the cards, unless a dialog covers them.
    board.addComponent<FocusFirst>().rank = 1;
    auto& grid = board.addComponent<engine::GridLayout>();
    grid.spacing = {kSpacing, kSpacing};
    MemoryGame& game = board.addComponent<MemoryGame>();
    game.useLevels = useLevels;
    game.effectTime = kDealSeconds;
    game.center = true;
    game.nivel = 1;
    game.x = 3;
    game.y = 4;
    game.images = facePool(e);
    game.audioSource = &board.addComponent<engine::AudioSource>();
    game.audioCarta = e.sound("carta");
    game.audioWelldone = e.sound("welldone");
    game.audioGameover = e.sound("gameover");
    game.audioMiss = e.sound("miss");
    game.audioTick = e.sound("tick");
    game.audioRecord = e.sound("record");

    engine::Object& templates = e.createObject("Templates", &canvas);
    templates.setActive(false);
    game.cell = memory_scene::cellTemplate(e, templates);

    memory_scene::topBar(e, canvas, game);
    memory_scene::resultPanel(e, canvas, game);
    if (useLevels) memory_scene::startOverlay(e, canvas, game);
    memory_scene::dialogs(e, canvas, game);
}

void buildMemoryGameScene(engine::Engine& engine) {
    buildMemoryScene(engine, false);
}

void buildMemoryGameLevelsScene(engine::Engine& engine) {
    buildMemoryScene(engine, true);
}

}  // namespace pairs
