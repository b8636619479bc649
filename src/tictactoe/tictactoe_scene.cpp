// The tic-tac-toe scene: the mode buttons, the turn label with the next mark, the board with
// its cell template, the result strip that "game over" brings in, the tally, the restart and
// back buttons, all inside a 1760-unit frame.
#include "tictactoe/tictactoe_scene.h"

#include <array>
#include <optional>

#include "game/click.h"
#include "game/header.h"
#include "game/language.h"
#include "game/scene_names.h"
#include "game/screen_frame.h"
#include "platform/engine/animator.h"
#include "tictactoe/tictactoe.h"
#include "tictactoe/tictactoe_help.h"
#include "tictactoe/tictactoe_names.h"
#include "tictactoe/tictactoe_texts.h"

namespace pairs {
namespace {

const Localized kNewGame{"New game",    "Nueva partida", "Nouvelle partie",
                         "Neues Spiel", "Nuova partita", "Novo jogo"};

using engine::Ease;
using engine::Object;
using engine::Property;
using engine::Track;
using engine::track;

const engine::Color kCellColor = engine::Color::rgba8(236, 242, 252);
const engine::Color kMarkColor = ui::kInk;
// Blue crosses and red rings: apart in colour as well as in shape.
const engine::Color kXColor = engine::Color::rgba8(30, 100, 210);
const engine::Color kOColor = engine::Color::rgba8(210, 50, 60);
const engine::Color kWinColor = ui::kOrange;
const engine::Color kLineCellColor = engine::Color::rgba8(255, 238, 180);

constexpr float kBoardSide = 820;
constexpr std::array<const char*, tictactoe::kModeCount> kModeButtonNames{
    "modeTwoPlayers", "modeEasy", "modeMedium", "modePerfect"};
// Below the header.
constexpr float kBelowHeader = kHeaderHeight - 170;
constexpr float kBoardTop = 445 + kBelowHeader;

// A cell: a pale plate to press, its mark (child 0) hidden until a player takes it.
Object& cellTemplate(engine::Engine& e, Object& holder) {
    engine::Button& cell =
        ui::button(e, holder, "cell", "", ui::kTopLeft, {}, {100, 100}, "", kCellColor);
    engine::Image& mark = ui::image(e, cell.object(), "Mark", "ttt_x", ui::kCentre, {}, {0, 0});
    mark.object().rect().stretch(18, 18, 18, 18);
    mark.preserveAspect = true;
    mark.raycastTarget = false;
    cell.object().setSiblingIndex(0);
    mark.object().setSiblingIndex(0);
    // At the end every cell but the winning line's fades.
    cell.object().addComponent<engine::OpacityGroup>();
    cell.object().addComponent<engine::Animator>().motions = {
        {"dim", true, {track(cell.object(), Property::alpha, {}, 0.45f, 0, 0.4f)}}};
    return cell.object();
}

// The four modes side by side under the back button.
void modeRow(engine::Engine& e, Object& frame, TacTacToe& ttt) {
    constexpr float kWidth = 238, kGap = 12;
    for (int m = 0; m < tictactoe::kModeCount; ++m) {
        const float x = (static_cast<float>(m) - 1.5f) * (kWidth + kGap);
        engine::Button& b =
            ui::button(e, frame, kModeButtonNames[static_cast<size_t>(m)], "", ui::kTop,
                       {x, -250 - kBelowHeader}, {kWidth, 146}, " ", ui::kPurple, 40);
        b.object().child(0)->getComponent<engine::Text>()->wrap = false;
        ttt.modeButtons[static_cast<size_t>(m)] = b;
    }
    ttt.chosenModeColor = ui::kPurple;
    ttt.otherModeColor = ui::withAlpha(ui::kPurple, 110);
}

}  // namespace

void buildTicTacToeScene(engine::Engine& e) {
    const std::string idioma = currentLanguage(e);
    Object& canvas = ui::backdrop(e);
    Object& frame = ui::screenFrame(canvas, 1760 + kBelowHeader, 0);

    Header& header = ui::header(
        e, frame, {.title = puzzleTitle(e, tictactoe::kScene), .backScene = scenes::puzzles});

    constexpr float kTurnY = -365 - kBelowHeader;
    ui::plate(e, frame, "TurnPlate", ui::kTop, {0, kTurnY}, {760, 110}, {1, 1, 1, 0.92f}, 55)
        .raycastTarget = false;
    engine::Text& turn = ui::label(frame, "player turn text", tictactoe::turnText(true, idioma),
                                   ui::kTop, {40, kTurnY}, {600, 96}, 58, kMarkColor);
    turn.bold = true;
    engine::Image& next =
        ui::image(e, frame, "turnMark", "ttt_x", ui::kTop, {-310, kTurnY}, {76, 76}, kXColor);
    next.raycastTarget = false;

    // The board's parent carries the end-of-game animation.
    Object& game = ui::element(frame, "Game", ui::kTop, {0, -kBoardTop - kBoardSide / 2 - 20},
                               {kBoardSide + 40, kBoardSide + 40});
    ui::card(e, game, "BoardCard", ui::kCentre, {}, {kBoardSide + 40, kBoardSide + 40});
    Object& board = ui::element(game, "Board", ui::kCentre, {}, {kBoardSide, kBoardSide});
    auto& grid = board.addComponent<engine::GridLayout>();
    grid.spacing = {22, 22};

    TacTacToe& ttt = board.addComponent<TacTacToe>();
    ttt.effectTime = 0.9f;
    ttt.player1 = e.picture("ttt_x");
    ttt.player2 = e.picture("ttt_o");
    ttt.spriteColor = kXColor;
    ttt.player2Color = kOColor;
    ttt.placeSound = e.sound("place");
    ttt.winSound = e.sound("win");
    ttt.drawSound = e.sound("draw");
    ttt.markColor = kWinColor;
    ttt.lineCellColor = kLineCellColor;
    ttt.markEffectTime = 0.9f;
    ttt.computerPause = 0.55f;
    ttt.turnMark = next;
    // The game's time, shown at its end, stops while the player is away.
    header.clockRunning = [running = engine::Ref<TacTacToe>(ttt)] {
        return running && running->match().clockRunning();
    };
    modeRow(e, frame, ttt);

    // The result: always there for the controller to find, seen once the game is over.
    constexpr float kBoardBottom = kBoardTop + kBoardSide + 40;
    Object& result = ui::element(frame, "Result", ui::kTop, {0, -kBoardBottom - 95}, {1000, 180});
    result.addComponent<engine::OpacityGroup>().alpha = 0;
    engine::Text& win =
        ui::label(result, "win text", "", ui::kTop, {0, -50}, {1000, 100}, 84, kMarkColor);
    win.bold = true;
    ui::label(result, "game time label", "", ui::kTop, {0, -140}, {960, 60}, 48, kMarkColor);

    engine::Text& tally = ui::label(frame, "tallyLabel", "", ui::kTop, {0, -kBoardBottom - 225},
                                    {1000, 60}, 42, ui::kInk);
    ttt.tallyLabel = tally;

    engine::Button& restart =
        ui::button(e, frame, "restartButton", "", ui::kTop, {0, -kBoardBottom - 345}, {560, 150},
                   kNewGame.in(idioma), ui::kGreen, 56);
    onClick(restart, ttt, &TacTacToe::restart);

    auto& animator = game.addComponent<engine::Animator>();
    animator.motions = {{"game over",
                         true,
                         {track(result, Property::alpha, 0, 1, 0, 0.3f, Ease::out),
                          track(result, Property::scale, 0.6f, 1, 0, 0.45f, Ease::back),
                          track(restart.object(), Property::scale, {}, 1.12f, 0.3f, 0.25f),
                          track(restart.object(), Property::scale, {}, 1, 0.55f, 0.25f)}}};

    Object& templates = e.createObject("Templates", &canvas);
    templates.setActive(false);
    ttt.cell = engine::ObjectRef(cellTemplate(e, templates));
    ui::headerOverlays(e, canvas, header, tictactoe::help());
}

}  // namespace pairs
