// The sudoku scene: what the player sees and every value the controller leaves to the scene.
#include "sudoku/sudoku_scene.h"

#include <optional>
#include <string>

#include "game/click.h"
#include "game/header.h"
#include "game/language.h"
#include "game/palette.h"
#include "game/scene_names.h"
#include "game/screen_frame.h"
#include "platform/engine/animator.h"
#include "platform/engine/layout.h"
#include "platform/engine/slider.h"
#include "sudoku/cell_tap.h"
#include "sudoku/drag_number.h"
#include "sudoku/grades.h"
#include "sudoku/sudoku.h"
#include "sudoku/sudoku_help.h"
#include "sudoku/sudoku_names.h"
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

// Below the header: the board, then four rows of controls, each row as tall as a thumb on the
// smallest phone (48 pixels at 360 wide), all of it in a 360 × 640 window at full size.
// Heights from the play area's top.
constexpr float kPlayHeight = 1670;
// 36-pixel cells at 360 wide.
constexpr float kBoardSide = 1012;
constexpr float kBoxSpacing = 4;
constexpr int kBoardPadding = 3;
constexpr float kCellSpacing = 2;
constexpr int kBoxPadding = 2;
constexpr float kCardMargin = 6;
constexpr float kBoardY = -(kBoardSide / 2 + kCardMargin + 2);
constexpr float kRow = 144;
constexpr float kRowGap = 6;
constexpr float kFirstRowTop = -1076;
constexpr float rowY(int row) {
    return kFirstRowTop - kRow / 2 - static_cast<float>(row) * (kRow + kRowGap);
}
// The tray's plate holds the hint line and the two rows of chips (and the tools beside them).
constexpr float kTrayTop = kFirstRowTop + 48;
constexpr float kTrayHeight = kTrayTop - (rowY(1) - kRow / 2) + 3;
constexpr float kTrayY = kTrayTop - kTrayHeight / 2;
constexpr float kChip = kRow;
constexpr float kChipGap = 12;
// Five chips from the left edge, and a tool beside them to the right edge.
constexpr float kRowWidth = 1060;
constexpr float kToolWidth = kRowWidth - 5 * kChip - 5 * kChipGap;
constexpr float kToolX = kRowWidth / 2 - kToolWidth / 2;
// The smallest text: 11 pixels in the smallest window (360 × 560), where the frame is scaled down.
// A caption's margin keeps 12 units from its plate's edge there too.
constexpr float kCaptionMargin = 16;
constexpr float kSmallText = 38;

const Color kBoxLines = Color::rgba8(176, 188, 214);
const Color kEraserColor = Color::rgba8(150, 150, 170);
const Color kToolColor = Color::rgba8(92, 107, 192);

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
    outline.effectColor = ui::kOrange;
    outline.effectDistance = {6, -6};
    outline.setEnabled(false);
    c.object().addComponent<CellTap>();
    engine::Text& digit = ui::label(c.object(), "Digit", "", ui::kCentre, {}, {s, s}, 72);
    digit.object().rect().stretch();
    digit.bold = true;
    engine::Image& cover =
        ui::image(e, c.object(), "Cover", "rounded", ui::kCentre, {}, {s, s}, ui::kPurple);
    cover.object().rect().stretch();
    cover.sliceBorder = 40;
    cover.sliceScale = 0.3f;
    cover.raycastTarget = false;
    return c.object();
}

// The pencil marks of one cell, nine labels in three rows; the controller clones it into a
// cell the first time that cell gets a mark.
Object& marksTemplate(Object& holder) {
    const float s = side(side(kBoardSide, kBoxSpacing, kBoardPadding), kCellSpacing, kBoxPadding);
    Object& marks = ui::stretched(holder, "Marks");
    for (int d = 1; d <= 9; ++d) {
        // Digit d in its place of a 3 × 3 layout, as on a phone's keypad.
        const Vec2 at{(static_cast<float>((d - 1) % 3) + 0.5f) / 3,
                      1 - (static_cast<float>((d - 1) / 3) + 0.5f) / 3};
        engine::Text& mark =
            ui::label(marks, "mark" + std::to_string(d), "", at, {}, {s / 3 + 8, s / 3 + 4},
                      kSmallText, Color::rgba8(70, 84, 120));
        mark.wrap = false;
        mark.shrinkToFit = false;
    }
    return marks;
}

// A number chip: its digit (child 0, "" for the eraser), a white outline while it is chosen
// (the keyboard's highlight is yellow), and "end", a pop as it lands on a cell.
DragNumber& chip(engine::Engine& e, Object& tray, const std::string& digit, Vec2 at, Color color) {
    engine::Image& plate = ui::plate(e, tray, digit.empty() ? "chipErase" : "chip" + digit,
                                     ui::kCentre, at, {kChip, kChip}, color, 36);
    Object& o = plate.object();
    engine::Text& label = ui::caption(o, digit, 84);
    label.object().rect().stretch();
    if (digit.empty()) {
        // The eraser writes its empty text; its face is a mark of its own.
        engine::Text& mark =
            ui::label(o, "Mark", "×", ui::kCentre, {}, {kChip, kChip}, 92, {1, 1, 1, 1});
        mark.bold = true;
    }
    auto& outline = o.addComponent<engine::Outline>();
    outline.effectColor = {1, 1, 1, 1};
    outline.effectDistance = {7, -7};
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
    number.restColor = color;
    return number;
}

// The tray: child 0 the hint line (shown last; a hint's technique shows there too), children
// 1 to 9 the digits, child 10 the eraser.
Object& tray(engine::Engine& e, Object& play, Sudoku& game) {
    engine::Image& back = ui::plate(e, play, "numbers", ui::kTop, {0, kTrayY},
                                    {kRowWidth + 16, kTrayHeight}, {1, 1, 1, 0.55f}, 40);
    back.raycastTarget = false;
    Object& t = back.object();
    const std::string idioma = currentLanguage(e);
    engine::Text& hint = ui::label(t, "trayHint", sudoku::kTrayHint.in(idioma), ui::kTop, {0, -24},
                                   {kRowWidth - 20, 48}, kSmallText, ui::kInk);
    hint.wrap = false;
    hint.minFontSize = kSmallText;
    game.trayHint = hint;
    for (int d = 1; d <= 10; ++d) {
        const int row = (d - 1) / 5, column = (d - 1) % 5;
        const Vec2 at{-kRowWidth / 2 + kChip / 2 + static_cast<float>(column) * (kChip + kChipGap),
                      rowY(row) - kTrayY};
        chip(e, t, d <= 9 ? std::to_string(d) : "", at, d <= 9 ? ui::kPurple : kEraserColor);
    }
    return t;
}

// The third row: notes and hint, short words, then the longer new-puzzle and solution.
constexpr float kRowGap3 = 8;
constexpr float kThirdRow[] = {210, 180, 370, 276};
constexpr float thirdRowX(int k) {
    float left = -kRowWidth / 2;
    for (int i = 0; i < k; ++i) left += kThirdRow[i] + kRowGap3;
    return left + kThirdRow[k] / 2;
}

// Undo beside the first row of chips, redo beside the second, notes and hint under them.
void tools(engine::Engine& e, Object& play, Sudoku& game) {
    const std::string idioma = currentLanguage(e);
    engine::Ref<Sudoku> controller(game);
    const auto tool = [&](const char* name, const Localized& text, Vec2 at, float width,
                          auto action) {
        engine::Button& b = ui::button(e, play, name, "", ui::kTop, at, {width, kRow},
                                       text.in(idioma), kToolColor, kSmallText);
        b.object().child(0)->rect().stretch(kCaptionMargin, 4, kCaptionMargin, 4);
        b.object().child(0)->getComponent<engine::Text>()->wrap = false;
        onClick(b, controller, action);
        return &b;
    };
    game.undoButton = *tool("undoButton", sudoku::kUndo, {kToolX, rowY(0)}, kToolWidth,
                            [](Sudoku& s) { s.undo(); });
    game.redoButton = *tool("redoButton", sudoku::kRedo, {kToolX, rowY(1)}, kToolWidth,
                            [](Sudoku& s) { s.redo(); });
    engine::Button* notes = tool("notesButton", sudoku::kNotes, {thirdRowX(0), rowY(2)},
                                 kThirdRow[0], [](Sudoku& s) { s.toggleNotes(); });
    game.notesButton = notes->object().getComponent<engine::Image>();
    game.hintButton = *tool("hintButton", sudoku::kHint, {thirdRowX(1), rowY(2)}, kThirdRow[1],
                            [](Sudoku& s) { s.hint(); });
}

// The grade of the next puzzle, and beside it the clue limit: its name over the slider, whose
// handle the controller colours, and the value clear of the handle at its far end.
void choiceRow(engine::Engine& e, Object& play, Sudoku& game) {
    const std::string idioma = currentLanguage(e);
    engine::Ref<Sudoku> controller(game);
    const Localized* names[] = {&sudoku::kEasy, &sudoku::kMedium, &sudoku::kHard};
    constexpr float kGrade = 220, kChoiceY = rowY(3);
    for (int k = 0; k < 3; ++k) {
        const auto d = static_cast<sudoku::Difficulty>(k);
        engine::Button& b = ui::button(
            e, play, "difficulty" + std::string(sudoku::difficultyName(d)), "", ui::kTop,
            {-kRowWidth / 2 + kGrade / 2 + static_cast<float>(k) * (kGrade + 8), kChoiceY},
            {kGrade, kRow}, names[k]->in(idioma), game.difficultyColor, kSmallText);
        // A narrower margin than a button's, so that the longest name keeps its size.
        b.object().child(0)->rect().stretch(kCaptionMargin, 4, kCaptionMargin, 4);
        b.object().child(0)->getComponent<engine::Text>()->wrap = false;
        onClick(b, controller, [d](Sudoku& s) { s.chooseDifficulty(d); });
        game.difficultyButtons[k] = b.object().getComponent<engine::Image>();
    }
    // The slider takes a thumb over the row's height; its bar is thin.
    // The handle overhangs the bar by its half at either end, clear of the value.
    constexpr float kHandle = 76, kValueWidth = 90;
    constexpr float kSliderLeft = -kRowWidth / 2 + 3 * (kGrade + 8) + kHandle / 2;
    constexpr float kSliderRight = kRowWidth / 2 - kValueWidth - kHandle / 2 - 4;
    constexpr float kSliderX = (kSliderLeft + kSliderRight) / 2,
                    kSliderWidth = kSliderRight - kSliderLeft;
    engine::Text& name =
        ui::label(play, "maxCluesName", sudoku::kMaxClues.in(idioma), ui::kTop,
                  {kSliderX + kValueWidth / 2, kChoiceY + 46}, {340, 52}, kSmallText, ui::kInk);
    name.minFontSize = kSmallText;
    name.wrap = false;
    engine::Image& track = ui::image(e, play, "maxCluesSlider", "", ui::kTop, {kSliderX, kChoiceY},
                                     {kSliderWidth, kRow}, {1, 1, 1, 0});
    // The bar and its handle sit under the name, a little below the row's middle.
    constexpr float kBarY = -14;
    engine::Image& bar = ui::plate(e, track.object(), "Bar", ui::kCentre, {0, kBarY},
                                   {kSliderWidth, 24}, ui::withAlpha(ui::kInk, 90), 12);
    bar.object().rect().setAnchors({0, 0.5f}, {1, 0.5f});
    bar.object().rect().sizeDelta = {0, 24};
    bar.raycastTarget = false;
    auto& slider = track.object().addComponent<engine::Slider>();
    slider.minValue = kMaxCluesSliderMin;
    slider.maxValue = kMaxCluesSliderMax;
    slider.wholeNumbers = true;
    engine::Image& handle = ui::image(e, track.object(), "maxCluesHandle", "circle", {0, 0.5f},
                                      {0, kBarY}, {kHandle, kHandle});
    slider.handle = engine::ObjectRef(handle.object());
    engine::Text& value = ui::label(play, "maxCluesText", "", ui::kTop,
                                    {kRowWidth / 2 - kValueWidth / 2, kChoiceY - 14},
                                    {kValueWidth, 70}, 46, ui::kInk);
    value.bold = true;
    game.maxCluesSlider = slider;
    game.maxCluesHandle = handle;
    game.maxCluesText = value;
    slider.addListener([controller](float) {
        if (Sudoku* s = controller.get()) s->updateMaxClues();
    });
}

// The new-puzzle and solution buttons, beside undo and redo.
void controls(engine::Engine& e, Object& play, Sudoku& game) {
    const std::string idioma = currentLanguage(e);
    engine::Button& fresh =
        ui::button(e, play, "newButton", "", ui::kTop, {thirdRowX(2), rowY(2)},
                   {kThirdRow[2], kRow}, sudoku::kNewPuzzle.in(idioma), ui::kGreen, kSmallText);
    engine::Button& reveal =
        ui::button(e, play, "solutionButton", "", ui::kTop, {thirdRowX(3), rowY(2)},
                   {kThirdRow[3], kRow}, sudoku::kShowSolution.in(idioma), ui::kOrange, kSmallText);
    for (engine::Button* b : {&fresh, &reveal}) {
        b->object().child(0)->rect().stretch(kCaptionMargin, 4, kCaptionMargin, 4);
        b->object().child(0)->getComponent<engine::Text>()->wrap = false;
    }
    game.newButton = fresh.object().getComponent<engine::Image>();
    onClick(fresh, game, &Sudoku::restart);
    onClick(reveal, game, &Sudoku::showSolution);
}

// The question before the solution: a veil that takes every tap, a card with the question,
// and the two answers.
void confirmPanel(engine::Engine& e, Object& frame, Sudoku& game) {
    const std::string idioma = currentLanguage(e);
    Object& veil = ui::stretched(frame, "confirmSolution");
    auto& shade = veil.addComponent<engine::Image>();
    shade.color = {0.1f, 0.05f, 0.2f, 0.45f};
    shade.coversWindow = true;
    engine::Image& card =
        ui::plate(e, veil, "confirmCard", ui::kCentre, {}, {900, 480}, {1, 1, 1, 1}, 44);
    engine::Text& question =
        ui::label(card.object(), "confirmText", sudoku::kConfirmSolution.in(idioma), ui::kTop,
                  {0, -120}, {760, 180}, 52, ui::kInk);
    question.minFontSize = kSmallText;
    engine::Button& show = ui::button(e, card.object(), "confirmShow", "", ui::kBottom, {-210, 110},
                                      {400, kRow}, sudoku::kShow.in(idioma), ui::kOrange, 48);
    engine::Button& keep =
        ui::button(e, card.object(), "confirmCancel", "", ui::kBottom, {210, 110}, {400, kRow},
                   sudoku::kKeepPlaying.in(idioma), ui::kGreen, 48);
    onClick(show, game, &Sudoku::confirmSolution);
    onClick(keep, game, &Sudoku::cancelSolution);
    game.confirmPanel = engine::ObjectRef(veil);
}

// The celebration: a banner over the board with the time and the records, and a flash over
// the board.
void solvedBanner(engine::Engine& e, Object& play, Sudoku& game) {
    const std::string idioma = currentLanguage(e);
    Object& holder = ui::element(play, "solved", ui::kTop, {0, kBoardY + 230}, {900, 250});
    engine::Image& banner =
        ui::plate(e, holder, "solvedBanner", ui::kCentre, {}, {900, 250}, ui::kGreen, 44);
    banner.raycastTarget = false;
    Object& content = banner.object();
    content.setActive(false);
    engine::Text& word = ui::label(content, "solvedText", sudoku::kSolved.in(idioma), ui::kTop,
                                   {0, -52}, {820, 90}, 70, {1, 1, 1, 1});
    word.bold = true;
    engine::Text& time =
        ui::label(content, "solvedTimeText", "", ui::kTop, {0, -130}, {840, 60}, 46, {1, 1, 1, 1});
    engine::Text& record = ui::label(content, "solvedRecordText", "", ui::kTop, {0, -196},
                                     {860, 56}, 38, {1, 1, 1, 1});
    record.minFontSize = kSmallText;
    engine::Image& shine = ui::image(e, play, "solvedShine", "rounded", ui::kTop, {0, kBoardY},
                                     {kBoardSide + 30, kBoardSide + 30}, {1, 1, 1, 0});
    shine.sliceBorder = 40;
    shine.raycastTarget = false;
    auto& animator = holder.addComponent<engine::Animator>();
    animator.motions = {{"solved",
                         true,
                         {track(content, Property::active, {}, 1, 0, 0),
                          track(content, Property::scale, 0.3f, 1, 0, 0.5f, Ease::back),
                          track(shine.object(), Property::colorAlpha, 0, 0.75f, 0.1f, 0.25f),
                          track(shine.object(), Property::colorAlpha, {}, 0, 0.35f, 0.8f)}}};
    game.solvedAnimator = animator;
    game.solvedTimeText = time;
    game.solvedRecordText = record;
}

}  // namespace

void buildSudokuScene(engine::Engine& e) {
    Object& canvas = ui::backdrop(e);
    Object& frame = ui::screenFrame(canvas, kHeaderHeight + kPlayHeight, 0);
    const std::string idioma = currentLanguage(e);

    // Everything under the header; a taller screen centres it in the room it has.
    Object& play = ui::element(frame, "Play", ui::kTop, {0, -kHeaderHeight - kPlayHeight / 2},
                               {engine::Engine::kCanvasWidth, kPlayHeight});
    frame.getComponent<ui::ScreenFit>()->spread(play, 0.5f);
    const float card = kBoardSide + 2 * kCardMargin;
    // Past the card's sides and bottom; its top stays clear of the header.
    constexpr float kTapMargin = 24;
    engine::Image& tapArea =
        ui::image(e, play, "boardTapArea", "", ui::kTop, {0, kBoardY - kTapMargin / 2},
                  {card + 2 * kTapMargin, card + kTapMargin}, {1, 1, 1, 0});
    tapArea.object().addComponent<NearestCellTap>();
    ui::card(e, play, "BoardCard", ui::kTop, {0, kBoardY}, {card, card});
    engine::Image& board = ui::image(e, play, "Sudoku", "", ui::kTop, {0, kBoardY},
                                     {kBoardSide, kBoardSide}, ui::kInk);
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
    game.selectedColor = Color::rgba8(255, 224, 130);
    game.shadeColor = Color::rgba8(187, 222, 251);
    game.sameDigitColor = Color::rgba8(255, 240, 190);
    game.clashColor = Color::rgba8(214, 40, 40);
    game.doneChipColor = Color::rgba8(67, 176, 71);
    game.chosenChipColor = ui::kOrange;
    game.difficultyColor = Color::rgba8(150, 160, 200);
    game.difficultyChosenColor = ui::kPurple;
    game.notesOffColor = kToolColor;
    game.notesOnColor = ui::kOrange;
    game.cellBackground = e.picture("sudoku_cell");
    game.solvedSound = e.sound("gameover");

    engine::Ref<Sudoku> running(game);
    Header& header =
        ui::header(e, frame,
                   {.title = sudoku::kTitle.in(idioma),
                    .backScene = scenes::puzzles,
                    .timed = true,
                    .clockRunning = [running] { return running && running->clockRunning(); },
                    .clockName = "clockText"});
    game.clockText = header.clock;
    game.levelLine = header.levelLine;

    engine::Text& loading = ui::label(play, "loadingText", sudoku::kLoading.in(idioma), ui::kTop,
                                      {0, kBoardY}, {800, 140}, 60, {1, 1, 1, 1});
    loading.bold = true;
    game.loadingText = loading;

    game.numbers = engine::ObjectRef(tray(e, play, game));
    tools(e, play, game);
    choiceRow(e, play, game);
    controls(e, play, game);
    solvedBanner(e, play, game);
    confirmPanel(e, frame, game);
    ui::headerOverlays(e, canvas, header, sudoku::help());

    Object& templates = e.createObject("Templates", &canvas);
    templates.setActive(false);
    game.cellGrid = engine::ObjectRef(boxTemplate(e, templates));
    game.cell = engine::ObjectRef(cellTemplate(e, templates));
    game.cellMarks = engine::ObjectRef(marksTemplate(templates));
}

}  // namespace pairs
