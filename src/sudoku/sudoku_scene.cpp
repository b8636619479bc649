// The sudoku scene: what the player sees and every value the controller leaves to the scene.
#include "sudoku/sudoku_scene.h"

#include <optional>
#include <string>

#include "game/language.h"
#include "game/scene_names.h"
#include "game/screen_frame.h"
#include "platform/engine/animator.h"
#include "platform/engine/layout.h"
#include "platform/engine/slider.h"
#include "sudoku/cell_tap.h"
#include "sudoku/drag_number.h"
#include "sudoku/sudoku.h"
#include "sudoku/sudoku_texts.h"

namespace pairs {
namespace {

using engine::Color;
using engine::Ease;
using engine::Object;
using engine::Property;
using engine::Track;
using engine::track;
using engine::Vec2;

constexpr float kBoardSide = 960;
constexpr float kBoxSpacing = 12;
constexpr int kBoardPadding = 6;
constexpr float kCellSpacing = 4;
constexpr int kBoxPadding = 4;
constexpr float kBoardY = -660;
constexpr float kChip = 128;

const Color kBoardLines = Color::rgba8(58, 36, 104);
const Color kBoxLines = Color::rgba8(176, 188, 214);
const Color kCover = Color::rgba8(126, 87, 194);
const Color kChipColor = Color::rgba8(126, 87, 194);
const Color kEraserColor = Color::rgba8(150, 150, 170);

float side(float width, float spacing, int padding) {
    return (width - 2 * spacing - 2 * static_cast<float>(padding)) / 3;
}

// One 3 × 3 box: its own grid layout on a plate whose colour shows between the cells.
Object& boxTemplate(engine::Engine& e, Object& holder) {
    const float s = side(kBoardSide, kBoxSpacing, kBoardPadding);
    engine::Image& box = ui::image(e, holder, "cellGrid", "", ui::kTopLeft, {}, {s, s}, kBoxLines);
    box.raycastTarget = false;
    auto& grid = box.object().addComponent<engine::GridLayout>();
    grid.spacing = {kCellSpacing, kCellSpacing};
    grid.padding = {kBoxPadding, kBoxPadding, kBoxPadding, kBoxPadding};
    grid.columns = 3;
    return box.object();
}

// One cell: its picture, an outline that lights when a chip may drop here, the digit as
// child 0 and the cover as child 1.
Object& cellTemplate(engine::Engine& e, Object& holder) {
    const float s = side(side(kBoardSide, kBoxSpacing, kBoardPadding), kCellSpacing, kBoxPadding);
    engine::Image& c = ui::image(e, holder, "cell", "sudoku_cell", ui::kTopLeft, {}, {s, s});
    c.object().setTag("cell");
    auto& outline = c.object().addComponent<engine::Outline>();
    outline.effectColor = Color::rgba8(255, 152, 28);
    outline.effectDistance = {6, -6};
    outline.setEnabled(false);
    c.object().addComponent<CellTap>();
    engine::Text& digit = ui::label(c.object(), "Digit", "", ui::kCentre, {}, {s, s}, 64);
    digit.object().rect().stretch();
    digit.bold = true;
    engine::Image& cover =
        ui::image(e, c.object(), "Cover", "rounded", ui::kCentre, {}, {s, s}, kCover);
    cover.object().rect().stretch();
    cover.sliceBorder = 40;
    cover.sliceScale = 0.3f;
    cover.raycastTarget = false;
    return c.object();
}

// A number chip: its digit (child 0, "" for the eraser), an outline while it is chosen, and
// "end", a pop as it lands on a cell.
DragNumber& chip(engine::Engine& e, Object& tray, const std::string& digit, Vec2 at, Color color) {
    engine::Image& plate = ui::plate(e, tray, digit.empty() ? "chipErase" : "chip" + digit,
                                     ui::kCentre, at, {kChip, kChip}, color, 36);
    Object& o = plate.object();
    engine::Text& label = ui::caption(o, digit, 88);
    label.object().rect().stretch();
    if (digit.empty()) {
        // The eraser writes its empty text; its face is a mark of its own.
        engine::Text& mark =
            ui::label(o, "Mark", "×", ui::kCentre, {}, {kChip, kChip}, 96, {1, 1, 1, 1});
        mark.bold = true;
    }
    auto& outline = o.addComponent<engine::Outline>();
    outline.effectColor = Color::rgba8(255, 207, 74);
    outline.effectDistance = {8, -8};
    outline.setEnabled(false);
    auto& animator = o.addComponent<engine::Animator>();
    animator.motions = {
        {"end",
         true,
         {track(o, Property::scale, 1, 1.3f, 0, 0.12f, Ease::out),
          track(o, Property::scale, 1.3f, 1.1f, 0.12f, 0.18f, Ease::inOut),
          track(o, Property::alpha, 1, 0.75f, 0, 0.3f)}},
        {"end",
         false,
         {track(o, Property::scale, {}, 1, 0, 0.1f), track(o, Property::alpha, {}, 1, 0, 0.1f)}}};
    o.addComponent<engine::OpacityGroup>();
    DragNumber& number = o.addComponent<DragNumber>();
    number.maxDropDistance = 80;
    number.resetSpeed = 30;
    return number;
}

// The tray: child 0 the hint (shown last), children 1 to 9 the digits, child 10 the eraser.
Object& tray(engine::Engine& e, Object& frame) {
    engine::Image& back = ui::plate(e, frame, "numbers", ui::kTop, {0, kBoardY - 720}, {1000, 360},
                                    {1, 1, 1, 0.55f}, 40);
    back.raycastTarget = false;
    Object& t = back.object();
    const std::string idioma = currentLanguage(e);
    engine::Text& hint = ui::label(t, "trayHint", sudoku::kTrayHint.in(idioma), ui::kBottom,
                                   {0, 50}, {940, 88}, 37, ui::kInk);
    // Two lines under the digits rather than one too small to read.
    hint.lineSpacing = 1;
    for (int d = 1; d <= 10; ++d) {
        const int row = (d - 1) / 5, column = (d - 1) % 5;
        const Vec2 at{(static_cast<float>(column) - 2) * (kChip + 50), row == 0 ? 115.0f : -23.0f};
        chip(e, t, d <= 9 ? std::to_string(d) : "", at, d <= 9 ? kChipColor : kEraserColor);
    }
    return t;
}

// The clue limit: its name, the slider with a handle the controller colours, and the value.
void limitRow(engine::Engine& e, Object& frame, Sudoku& game) {
    const std::string idioma = currentLanguage(e);
    const float y = kBoardY - 965;
    engine::Text& name = ui::label(frame, "maxCluesName", sudoku::kMaxClues.in(idioma), ui::kTop,
                                   {-350, y}, {290, 80}, 42, ui::kInk);
    name.alignment = engine::TextAlign::middleRight;
    engine::Image& track = ui::plate(e, frame, "maxCluesSlider", ui::kTop, {110, y}, {480, 26},
                                     Color::rgba8(58, 36, 104, 90), 13);
    auto& slider = track.object().addComponent<engine::Slider>();
    slider.minValue = kMaxCluesSliderMin;
    slider.maxValue = kMaxCluesSliderMax;
    slider.wholeNumbers = true;
    engine::Image& handle =
        ui::image(e, track.object(), "maxCluesHandle", "circle", {0, 0.5f}, {}, {76, 76});
    slider.handle = engine::ObjectRef(handle.object());
    engine::Text& value =
        ui::label(frame, "maxCluesText", "", ui::kTop, {420, y}, {120, 80}, 50, ui::kInk);
    value.bold = true;
    game.maxCluesSlider = slider;
    game.maxCluesHandle = handle;
    game.maxCluesText = value;
    engine::Ref<Sudoku> controller(game);
    slider.addListener([controller](float) {
        if (Sudoku* s = controller.get()) s->updateMaxClues();
    });
}

// The new-puzzle and solution buttons.
void controls(engine::Engine& e, Object& frame, Sudoku& game) {
    const std::string idioma = currentLanguage(e);
    const float y = kBoardY - 1070;
    engine::Button& fresh = ui::button(e, frame, "newButton", "", ui::kTop, {-250, y}, {460, 110},
                                       sudoku::kNewPuzzle.in(idioma), ui::kGreen, 52);
    engine::Button& reveal =
        ui::button(e, frame, "solutionButton", "", ui::kTop, {250, y}, {460, 120},
                   sudoku::kShowSolution.in(idioma), ui::kOrange, 52);
    game.newButton = fresh.object().getComponent<engine::Image>();
    engine::Ref<Sudoku> controller(game);
    fresh.addListener([controller] {
        if (Sudoku* s = controller.get()) s->restart();
    });
    reveal.addListener([controller] {
        if (Sudoku* s = controller.get()) s->showSolution();
    });
}

// The celebration: a banner over the title with the time, and a flash over the board.
void solvedBanner(engine::Engine& e, Object& frame, engine::Text& title, Sudoku& game) {
    const std::string idioma = currentLanguage(e);
    Object& holder = ui::element(frame, "solved", ui::kTop, {150, -90}, {640, 130});
    engine::Image& banner =
        ui::plate(e, holder, "solvedBanner", ui::kCentre, {}, {640, 130}, ui::kGreen, 44);
    banner.raycastTarget = false;
    Object& content = banner.object();
    content.setActive(false);
    engine::Text& word = ui::label(content, "solvedText", sudoku::kSolved.in(idioma), {0, 0.5f},
                                   {170, 0}, {300, 110}, 62, {1, 1, 1, 1});
    word.bold = true;
    engine::Text& time = ui::label(content, "solvedTimeText", "", {1, 0.5f}, {-160, 0}, {300, 110},
                                   50, {1, 1, 1, 1});
    engine::Image& shine = ui::image(e, frame, "solvedShine", "rounded", ui::kTop, {0, kBoardY},
                                     {kBoardSide + 30, kBoardSide + 30}, {1, 1, 1, 0});
    shine.sliceBorder = 40;
    shine.raycastTarget = false;
    auto& animator = holder.addComponent<engine::Animator>();
    animator.motions = {{"solved",
                         true,
                         {track(content, Property::active, {}, 1, 0, 0),
                          track(content, Property::scale, 0.3f, 1, 0, 0.5f, Ease::back),
                          track(title.object(), Property::colorAlpha, {}, 0, 0, 0.2f),
                          track(shine.object(), Property::colorAlpha, 0, 0.75f, 0.1f, 0.25f),
                          track(shine.object(), Property::colorAlpha, {}, 0, 0.35f, 0.8f)}}};
    game.solvedAnimator = animator;
    game.solvedTimeText = time;
}

}  // namespace

void buildSudokuScene(engine::Engine& e) {
    Object& canvas = ui::backdrop(e);
    Object& frame = ui::screenFrame(canvas, 1800, 0);
    ui::backButtonTo(e, frame, scenes::puzzles);
    const std::string idioma = currentLanguage(e);
    engine::Text& title = ui::label(frame, "Title", sudoku::kTitle.in(idioma), ui::kTop, {60, -90},
                                    {600, 120}, 84, ui::kInk);
    title.bold = true;

    ui::card(e, frame, "BoardCard", ui::kTop, {0, kBoardY}, {kBoardSide + 40, kBoardSide + 40});
    engine::Image& board = ui::image(e, frame, "Sudoku", "", ui::kTop, {0, kBoardY},
                                     {kBoardSide, kBoardSide}, kBoardLines);
    board.raycastTarget = false;
    auto& grid = board.object().addComponent<engine::GridLayout>();
    grid.spacing = {kBoxSpacing, kBoxSpacing};
    grid.padding = {kBoardPadding, kBoardPadding, kBoardPadding, kBoardPadding};

    Sudoku& game = board.object().addComponent<Sudoku>();
    game.clueGeneratorType = sudoku::clueGenerator::automatic;
    game.simpleClueGeneratorMinClues = kSimpleClueGeneratorMinClues;
    game.effectTime = 2;
    game.fadeSpeed = 1.6f;
    game.emptyColor = {1, 1, 1, 1};
    game.labelColor = Color::rgba8(44, 105, 177);
    game.clueColor = Color::rgba8(226, 232, 244);
    game.clueLabelColor = Color::rgba8(40, 30, 80);
    game.correctColor = Color::rgba8(190, 236, 186);
    game.wrongColor = Color::rgba8(248, 190, 186);
    game.cellBackground = e.picture("sudoku_cell");
    game.solvedSound = e.sound("gameover");

    engine::Text& loading = ui::label(frame, "loadingText", sudoku::kLoading.in(idioma), ui::kTop,
                                      {0, kBoardY}, {900, 140}, 64, {1, 1, 1, 1});
    loading.bold = true;
    game.loadingText = loading;

    game.numbers = engine::ObjectRef(tray(e, frame));
    limitRow(e, frame, game);
    controls(e, frame, game);
    solvedBanner(e, frame, title, game);

    Object& templates = e.createObject("Templates", &canvas);
    templates.setActive(false);
    game.cellGrid = engine::ObjectRef(boxTemplate(e, templates));
    game.cell = engine::ObjectRef(cellTemplate(e, templates));
}

}  // namespace pairs
