// The tic-tac-toe scene: the turn label, the board with its cell template, the result strip
// that "game over" brings in, the restart and back buttons.
#include "tictactoe/tictactoe_scene.h"

#include <optional>

#include "game/click.h"
#include "game/language.h"
#include "game/scene_names.h"
#include "game/screen_frame.h"
#include "platform/engine/animator.h"
#include "tictactoe/tictactoe.h"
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
const engine::Color kWinColor = ui::kOrange;

constexpr float kBoardSide = 900;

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
    return cell.object();
}

}  // namespace

void buildTicTacToeScene(engine::Engine& e) {
    const std::string idioma = currentLanguage(e);
    Object& canvas = ui::backdrop(e);
    Object& frame = ui::screenFrame(canvas, 1760, 0);

    ui::backButtonTo(e, frame, scenes::puzzles);

    ui::plate(e, frame, "TurnPlate", ui::kTop, {0, -260}, {760, 130}, {1, 1, 1, 0.92f}, 60)
        .raycastTarget = false;
    engine::Text& turn = ui::label(frame, "player turn text", tictactoe::turnText(true, idioma),
                                   ui::kTop, {0, -260}, {720, 110}, 64, kMarkColor);
    turn.bold = true;

    // The board's parent carries the end-of-game animation.
    Object& game = ui::element(frame, "Game", ui::kTop, {0, -420 - kBoardSide / 2},
                               {kBoardSide + 40, kBoardSide + 40});
    ui::card(e, game, "BoardCard", ui::kCentre, {}, {kBoardSide + 40, kBoardSide + 40});
    Object& board = ui::element(game, "Board", ui::kCentre, {}, {kBoardSide, kBoardSide});
    board.addComponent<engine::OpacityGroup>();
    auto& grid = board.addComponent<engine::GridLayout>();
    grid.spacing = {24, 24};

    TacTacToe& ttt = board.addComponent<TacTacToe>();
    ttt.effectTime = 0.9f;
    ttt.player1 = e.picture("ttt_x");
    ttt.player2 = e.picture("ttt_o");
    ttt.spriteColor = kMarkColor;
    ttt.markColor = kWinColor;
    ttt.markEffectTime = 0.9f;

    // The result: always there for the controller to find, seen once the game is over.
    Object& result = ui::element(frame, "Result", ui::kTop, {0, -1480}, {1000, 240});
    result.addComponent<engine::OpacityGroup>().alpha = 0;
    engine::Text& win =
        ui::label(result, "win text", "", ui::kTop, {0, -60}, {960, 120}, 96, kMarkColor);
    win.bold = true;
    ui::label(result, "game time label", "", ui::kTop, {0, -170}, {960, 80}, 56, kMarkColor);

    engine::Button& restart =
        ui::button(e, frame, "restartButton", "", ui::kTop, {0, -1700}, {560, 140},
                   kNewGame.in(idioma), ui::kGreen, 56);
    onClick(restart, ttt, &TacTacToe::restart);

    auto& animator = game.addComponent<engine::Animator>();
    animator.motions = {{"game over",
                         true,
                         {track(board, Property::alpha, {}, 0.55f, 0, 0.4f),
                          track(result, Property::alpha, 0, 1, 0, 0.3f, Ease::out),
                          track(result, Property::scale, 0.6f, 1, 0, 0.45f, Ease::back),
                          track(restart.object(), Property::scale, {}, 1.12f, 0.3f, 0.25f),
                          track(restart.object(), Property::scale, {}, 1, 0.55f, 0.25f)}}};

    Object& templates = e.createObject("Templates", &canvas);
    templates.setActive(false);
    ttt.cell = engine::ObjectRef(cellTemplate(e, templates));
}

}  // namespace pairs
