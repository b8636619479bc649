// The sliding puzzle's scene: the level label, the board with its slot and piece templates,
// the moves with the restart and new-shuffle controls, the completion panel with the
// next-picture control, the every-picture-done panel, and the back button.
#include "sliding/sliding_scene.h"

#include <iterator>
#include <optional>
#include <string>

#include "game/click.h"
#include "game/header.h"
#include "game/keyboard_focus.h"
#include "game/labels.h"
#include "game/language.h"
#include "game/scene_names.h"
#include "game/screen_frame.h"
#include "platform/engine/animator.h"
#include "sliding/sliding_help.h"
#include "sliding/sliding_names.h"
#include "sliding/sliding_puzzle.h"
#include "sliding/sliding_texts.h"

namespace pairs {
namespace {

const Localized kHint{"Slide the pieces into the gap until the picture is whole",
                      "Desliza las piezas al hueco hasta completar la imagen",
                      "Glisse les pièces dans la case vide jusqu’à refaire l’image",
                      "Schieb die Teile in die Lücke, bis das Bild ganz ist",
                      "Fai scorrere i pezzi nello spazio vuoto finché l’immagine non è completa",
                      "Deslize as peças para o espaço até completar a imagem"};
const Localized kPraise{"Picture complete!", "¡Imagen completa!",  "Image terminée\u202f!",
                        "Bild vollständig!", "Immagine completa!", "Imagem completa!"};
const Localized kNext{"Next picture ›",  "Siguiente imagen ›",    "Image suivante ›",
                      "Nächstes Bild ›", "Immagine successiva ›", "Próxima imagem ›"};

using engine::Ease;
using engine::Object;
using engine::Property;
using engine::track;

const engine::Color kNumberPlate{0.16f, 0.23f, 0.42f, 0.85f};
const engine::Color kSlot{0.23f, 0.3f, 0.45f, 0.16f};

// Pictures in playing order, the boards growing from 3 to 5 pieces a side.
struct Level {
    const char* picture;
    int size;
};
constexpr Level kLevels[] = {{"puzzle_1", 3}, {"puzzle_2", 3}, {"puzzle_3", 4},
                             {"puzzle_4", 4}, {"puzzle_5", 5}, {"puzzle_6", 5}};
static_assert(std::size(kLevels) == kSlidingPictures);

constexpr float kBoardSide = 960;
constexpr float kSpacing = 8;
constexpr int kPadding = 8;

Object& slotTemplate(engine::Engine& e, Object& holder) {
    return ui::plate(e, holder, "baseTile", ui::kTopLeft, {}, {100, 100}, kSlot, 18).object();
}

// A piece: the picture, a number plate in its corner, a light and a shaded border; "effect"
// settles it into the finished picture.
Object& pieceTemplate(engine::Engine& e, Object& holder) {
    Object& piece = ui::element(holder, "mainTile", ui::kTopLeft, {}, {100, 100});
    piece.addComponent<engine::Image>().raycastTarget = false;

    engine::Image& plate =
        ui::image(e, piece, "Number", "circle", ui::kTopLeft, {46, -46}, {84, 84}, kNumberPlate);
    plate.raycastTarget = false;
    // Two digits legible on the smallest phone.
    engine::Text& number = ui::caption(plate.object(), "", 36);
    number.object().rect().stretch(6, 6, 6, 6);

    for (const char* name : {"sliding_light", "sliding_shade"}) {
        engine::Image& border = ui::image(e, piece, name, name, ui::kCentre, {}, {0, 0});
        border.object().rect().stretch();
        border.sliceBorder = 16;
        border.sliceScale = 1;
        border.raycastTarget = false;
    }

    auto& animator = piece.addComponent<engine::Animator>();
    animator.motions = {
        {"effect", true, {track(piece, Property::scale, 0.9f, 1, 0, 0.45f, Ease::back)}}};
    return piece;
}

// Below the board: the moves, then the restart and new-shuffle controls.
Object& playControls(engine::Engine& e, Object& frame, SlidingPuzzle& puzzle) {
    Object& controls = ui::element(frame, "PlayControls", ui::kTop, {0, -1540}, {1000, 240});
    const std::string idioma = currentLanguage(e);
    puzzle.movesLabel =
        ui::label(controls, "movesLabel", "", ui::kTop, {0, -40}, {960, 70}, 46, ui::kInk);
    Object& buttons = ui::stretched(controls, "Buttons");
    engine::Button& restart = ui::button(e, buttons, "restartButton", "", ui::kTop, {-250, -165},
                                         {460, 146}, sliding::kRestart.in(idioma), ui::kPurple, 48);
    onClick(restart, puzzle, &SlidingPuzzle::restart);
    engine::Button& shuffle =
        ui::button(e, buttons, "shuffleButton", "", ui::kTop, {250, -165}, {460, 146},
                   sliding::kNewShuffle.in(idioma), ui::kPurple, 48);
    onClick(shuffle, puzzle, &SlidingPuzzle::newShuffle);
    // Thumb-high buttons keep their words on one line.
    for (engine::Button* b : {&restart, &shuffle})
        b->object().child(0)->getComponent<engine::Text>()->wrap = false;
    puzzle.playOnly.emplace_back(controls);
    return buttons;
}

// Over the board once every picture is done: each picture with its fewest moves, and the
// way back to the first.
void allDonePanel(engine::Engine& e, Object& frame, SlidingPuzzle& puzzle) {
    Object& panel = ui::stretched(frame, "AllDone");
    panel.rect().ignoreLayout = true;
    ui::card(e, panel, "AllDoneCard", ui::kTop, {0, -900}, {kBoardSide + 40, kBoardSide + 40});
    for (int i = 0; i < static_cast<int>(std::size(kLevels)); ++i) {
        const float x = static_cast<float>(i % 3 - 1) * 310;
        const float y = -620 - static_cast<float>(i / 3) * 440;
        engine::Image& picture = ui::image(e, panel, std::string("picture") + std::to_string(i + 1),
                                           kLevels[i].picture, ui::kTop, {x, y}, {280, 280});
        picture.raycastTarget = false;
        puzzle.bestLabels.emplace_back(ui::label(panel, "best" + std::to_string(i + 1), "",
                                                 ui::kTop, {x, y - 185}, {300, 60}, 40, ui::kInk));
    }
    engine::Button& again =
        ui::button(e, panel, "playAgainButton", "", ui::kTop, {0, -1560}, {600, 150},
                   sliding::kPlayAgain.in(currentLanguage(e)), ui::kGreen, 56);
    onClick(again, puzzle, &SlidingPuzzle::playAgain);
    panel.setActive(false);
    puzzle.allDonePanel = engine::ObjectRef(panel);
}

// In place of the controls: the praise and the next-picture control, shown by "end game".
void endPanel(engine::Engine& e, Object& frame, Object& buttons, SlidingPuzzle& puzzle) {
    Object& panel = ui::element(frame, "EndPanel", ui::kTop, {0, -1580}, {1000, 300});
    Object& content = ui::stretched(panel, "Content");
    content.setActive(false);
    const std::string idioma = currentLanguage(e);
    engine::Text& praise = ui::label(content, "Praise", kPraise.in(idioma), ui::kTop, {0, -100},
                                     {900, 90}, 64, ui::kInk);
    praise.bold = true;
    engine::Button& next = ui::button(e, content, "nextButton", "", ui::kTop, {0, -220}, {760, 150},
                                      kNext.in(idioma), ui::kGreen, 56);
    // The arrow stays with its words.
    firstChildLabel(&next.object())->wrap = false;
    onClick(next, puzzle, &SlidingPuzzle::reload);

    // A flash of light over the whole picture as its gaps close.
    engine::Image& shine = ui::image(e, frame, "Shine", "rounded", ui::kTop, {0, -900},
                                     {kBoardSide + 24, kBoardSide + 24}, {1, 1, 1, 0});
    shine.sliceBorder = 40;
    shine.sliceScale = 0.6f;
    shine.raycastTarget = false;

    auto& animator = panel.addComponent<engine::Animator>();
    animator.motions = {
        {"end game",
         true,
         {track(content, Property::active, {}, 1, 0, 0),
          track(buttons, Property::active, {}, 0, 0, 0),
          track(praise.object(), Property::scale, 0.5f, 1, 0, 0.45f, Ease::back),
          track(next.object(), Property::scale, 0.5f, 1, 0.5f, 0.45f, Ease::back),
          track(next.object(), Property::alpha, 0, 1, 0.5f, 0.3f, Ease::out),
          track(shine.object(), Property::colorAlpha, 0, 0.7f, 0.2f, 0.25f, Ease::out),
          track(shine.object(), Property::colorAlpha, {}, 0, 0.45f, 0.6f, Ease::inOut)}}};
    next.object().addComponent<engine::OpacityGroup>();
    puzzle.animator = &animator;
}

}  // namespace

void buildSlidingPuzzleScene(engine::Engine& e) {
    Object& canvas = ui::backdrop(e);
    Object& frame = ui::screenFrame(canvas, 1760, 0);

    const std::string idioma = currentLanguage(e);
    Header& header = ui::header(e, frame,
                                {.title = puzzleTitle(e, sliding::kScene),
                                 .backScene = scenes::puzzles,
                                 .levelLineName = "levelLabel",
                                 .titleWidth = 680,
                                 .levelWidth = 350});
    // Two lines rather than a size too small to read.
    engine::Text& hint =
        ui::label(frame, "Hint", kHint.in(idioma), ui::kTop, {0, -340}, {960, 96}, 36, ui::kInk);
    hint.lineSpacing = 1.1f;

    ui::card(e, frame, "BoardCard", ui::kTop, {0, -900}, {kBoardSide + 40, kBoardSide + 40});
    Object& board = ui::element(frame, "Board", ui::kTop, {0, -900}, {kBoardSide, kBoardSide});
    auto& grid = board.addComponent<engine::GridLayout>();
    grid.spacing = {kSpacing, kSpacing};
    grid.padding = {kPadding, kPadding, kPadding, kPadding};
    Object& pieces = ui::stretched(board, "Pieces");
    pieces.rect().ignoreLayout = true;

    SlidingPuzzle& puzzle = board.addComponent<SlidingPuzzle>();
    puzzle.slideSound = e.sound("slide");
    puzzle.winSound = e.sound("win");
    puzzle.playOnly.emplace_back(hint.object());
    board.addComponent<ArrowKeysTaken>();
    for (const Level& l : kLevels) puzzle.puzzles.push_back({e.picture(l.picture), l.size});
    puzzle.dragTileScale = {1.08f, 1.08f, 1};
    puzzle.spawnEffectTime = 1.2f;
    puzzle.borderEffectColor = {1, 1, 1, 0.9f};
    puzzle.displayNumbers = true;
    puzzle.slide = true;
    puzzle.centerVertically = true;
    puzzle.mouseInput = true;
    puzzle.tilesPanel = engine::ObjectRef(pieces);
    puzzle.levelLabel = header.levelLine;

    Object& templates = e.createObject("Templates", &canvas);
    templates.setActive(false);
    puzzle.baseTile = engine::ObjectRef(slotTemplate(e, templates));
    puzzle.mainTile = engine::ObjectRef(pieceTemplate(e, templates));

    Object& buttons = playControls(e, frame, puzzle);
    endPanel(e, frame, buttons, puzzle);
    allDonePanel(e, frame, puzzle);
    ui::headerOverlays(e, canvas, header, sliding::help());
}

}  // namespace pairs
