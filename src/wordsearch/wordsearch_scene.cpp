// The word-search scene: its objects, templates, timings, colours and switches.
#include "wordsearch/wordsearch_scene.h"

#include <algorithm>

#include "game/click.h"
#include "game/header.h"
#include "game/labels.h"
#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "game/screen_frame.h"
#include "game/services.h"
#include "game/shown_while.h"
#include "wordsearch/draw_lines.h"
#include "wordsearch/letter_cell.h"
#include "wordsearch/unicode_text.h"
#include "wordsearch/word_alphabet.h"
#include "wordsearch/word_categories.h"
#include "wordsearch/wordsearch.h"
#include "wordsearch/wordsearch_help.h"
#include "wordsearch/wordsearch_names.h"
#include "wordsearch/wordsearch_texts.h"

namespace pairs {
namespace {

using engine::Ease;
using engine::Property;
using engine::track;
using namespace ui;
namespace t = wordsearch_texts;

constexpr float kBoard = 1000;      // the card behind the grid
constexpr float kBoardMargin = 24;  // between the card's edge and the letters
// The tools' row under the header, then the card.
constexpr float kToolsY = -kHeaderHeight - 80;
constexpr float kBoardTop = kHeaderHeight + 170;  // from the frame's top to the card's top
constexpr float kDesignHeight = 1760 + kBoardTop - 290;
const Color kLetter = Color::rgba8(40, 44, 80);
const Color kTick = Color::rgba8(46, 160, 67);
const Color kBar = withAlpha(kPurple, 110);

// A list laid out in rows of `columns` cells, each row centred.
Object& centredList(Object& parent, const std::string& name, Vec2 offset, Vec2 size, Vec2 cell,
                    Vec2 spacing, int columns) {
    Object& list = element(parent, name, kTop, offset, size);
    auto& grid = list.addComponent<engine::GridLayout>();
    grid.cellSize = cell;
    grid.spacing = spacing;
    grid.columns = columns;
    grid.alignX = 0.5f;
    return list;
}

// The letter cell: an element whose first child is the letter.
Object& letterTemplate(Object& holder) {
    Object& cell = element(holder, "characterCell", kTopLeft, {}, {100, 100});
    auto& letter = stretched(cell, "Letter").addComponent<engine::Text>();
    letter.fontSize = 64;
    letter.bold = true;
    letter.wrap = false;
    letter.color = kLetter;
    // A click on the letter (a tap, or Enter on the highlighted one) reaches the cell.
    letter.raycastTarget = true;
    cell.addComponent<LetterCell>();
    return cell;
}

// A word-list entry: the word (first child), then a holder whose first child is the tick.
Object& wordTemplate(Object& holder) {
    Object& entry = element(holder, "wordLabel", kTopLeft, {}, {474, 60});
    auto& word = stretched(entry, "Word", 52, 0, 0, 0).addComponent<engine::Text>();
    word.fontSize = 42;
    word.bold = true;
    word.wrap = false;
    word.alignment = engine::TextAlign::middleLeft;
    word.color = kInk;
    Object& check = element(entry, "Check", {0, 0.5f}, {24, 0}, {48, 48});
    engine::Text& tick = label(check, "Checkmark", "✔", kCentre, {}, {48, 48}, 44, kTick);
    tick.bold = true;
    return entry;
}

// A bar: a rounded plate anchored like the cells, turned about its centre.
Object& barTemplate(engine::Engine& e, Object& holder) {
    engine::Image& bar = plate(e, holder, "line", kTopLeft, {}, {100, 100}, kBar, 50);
    bar.raycastTarget = false;
    return bar.object();
}

void categoryPanel(engine::Engine& e, Object& frame, Object& templates, WordSearch& game,
                   const std::string& idioma) {
    Object& panel = stretched(frame, "startLevelUI", 0, 0, 0, kBoardTop - 20);
    game.startLevelUI = &panel.addComponent<engine::OpacityGroup>();
    card(e, panel, "Card", kTop, {0, -kBoard / 2}, {kBoard + 20, kBoard + 20});
    engine::Text& title =
        label(panel, "Title", t::chooseCategory.in(idioma), kTop, {0, -110}, {900, 110}, 64, kInk);
    title.bold = true;

    game.categoryList = engine::ObjectRef(
        centredList(panel, "categoryList", {0, -620}, {960, 800}, {470, 148}, {20, 14}, 2));

    engine::Button& entry =
        button(e, templates, "categoryButton", "", kTopLeft, {}, {470, 148}, " ", kPurple, 46);
    // One size for every entry, the one at which the longest fits: a row of entries at mixed
    // sizes looks broken. Bold capitals and digits are about 0.68 of the size wide.
    size_t longest = 0;
    for (const category& c : wordCategories(idioma))
        longest = std::max(
            longest, decodeUtf8(c.name + t::nextLevelPart.in(idioma) + "10)").value_or(U"").size());
    engine::Text& words = *firstChildLabel(&entry.object());
    words.wrap = false;
    words.fontSize = std::min(46.0f, (470 - 32) / (0.58f * static_cast<float>(longest)));
    game.categoryButton = engine::ObjectRef(entry.object());
}

void endPanel(engine::Engine& e, Object& canvas, WordSearch& game, const std::string& idioma) {
    Object& panel = stretched(canvas, "endPanelAnimator");
    Object& content = stretched(panel, "Content");
    content.setActive(false);
    auto& shade = stretched(content, "Shade").addComponent<engine::Image>();
    shade.color = {0, 0, 0, 0.45f};
    shade.coversWindow = true;

    Object& box =
        plate(e, content, "Card", kCentre, {0, 60}, {860, 760}, {1, 1, 1, 1}, 48).object();
    box.addComponent<engine::OpacityGroup>();
    label(box, "Title", t::wellDone.in(idioma), kTop, {0, -120}, {780, 120}, 84, kInk).bold = true;
    label(box, "Found", t::allFound.in(idioma), kTop, {0, -235}, {780, 80}, 44, kInk);
    game.endTimeLabel = &label(box, "Time", "", kTop, {0, -320}, {780, 70}, 40, kInk);

    engine::Button& next = button(e, box, "nextButton", "", kBottom, {0, 340}, {620, 150},
                                  t::next.in(idioma), kGreen, 56);
    onClick(next, game, [](WordSearch& g) { g.newGame(false); });
    engine::Button& list = button(e, box, "categoriesButton", "", kBottom, {-190, 150}, {360, 150},
                                  t::categories.in(idioma), kPurple, 40);
    firstChildLabel(&list.object())->wrap = false;
    onClick(list, game, [](WordSearch& g) { g.newGame(true); });
    engine::Button& quit = button(e, box, "quitButton", "", kBottom, {190, 150}, {360, 150},
                                  t::quit.in(idioma), kOrange, 40);
    firstChildLabel(&quit.object())->wrap = false;
    onClick(quit, game, [](WordSearch& g) { g.quit(); });

    auto& animator = panel.addComponent<engine::Animator>();
    animator.motions = {{"done",
                         true,
                         {track(content, Property::active, std::nullopt, 1, 0, 0, Ease::linear),
                          track(shade.object(), Property::colorAlpha, 0, 0.45f, 0, 0.3f, Ease::out),
                          track(box, Property::scale, 0.6f, 1, 0, 0.45f, Ease::back),
                          track(box, Property::alpha, 0, 1, 0, 0.3f, Ease::out)}}};
    game.endPanelAnimator = &animator;
}

}  // namespace

void buildWordSearchScene(engine::Engine& e) {
    const std::string idioma = currentLanguage(e);
    Object& canvas = backdrop(e);
    Object& frame = screenFrame(canvas, kDesignHeight, 0);
    Object& templates = e.createObject("Templates", &canvas);
    templates.setActive(false);

    // The card, then (in drawing order) the bars, the letters and the floating word, all in
    // one frame: the grid element's, whose cells are placed from its top-left corner.
    card(e, frame, "Board", kTop, {0, -kBoardTop - kBoard / 2}, {kBoard, kBoard});
    const Vec2 gridCentre{0, -kBoardTop - kBoard / 2};
    const Vec2 gridSize{kBoard - 2 * kBoardMargin, kBoard - 2 * kBoardMargin};
    Object& lines = element(frame, "Lines", kTop, gridCentre, gridSize);
    Object& board = element(frame, "WordSearch", kTop, gridCentre, gridSize);
    Object& effects = element(frame, "Effects", kTop, gridCentre, gridSize);

    auto& grid = board.addComponent<engine::GridLayout>();
    grid.spacing = {4, 4};
    WordSearch& game = board.addComponent<WordSearch>();
    game.categories = wordCategories(idioma);
    game.textFileWords = true;
    game.includeWordsWithSameLength = kWordsAsLongAsTheGrid;
    game.alphabet = alphabetFor(idioma);
    game.enabledDirections.fill(true);
    game.triesBeforeResetting = 100;
    game.center = true;
    game.effectTime = 0.6f;
    game.fadespeed = 2.5f;
    game.wordEffects = true;
    game.newWordEffectTime = 1.2f;
    game.foundSound = e.sound("found");
    game.winSound = e.sound("win");
    game.wordEffectSpeed = 120;
    game.characterCell = engine::ObjectRef(letterTemplate(templates));
    game.wordLabel = engine::ObjectRef(wordTemplate(templates));

    const float letterCapHeight = 110;
    engine::Text& floating =
        label(effects, "wordEffectLabel", "", kTopLeft, {}, {900, letterCapHeight}, 88, kInk);
    floating.bold = true;
    floating.wrap = false;
    floating.object().addComponent<engine::Outline>().effectColor = {1, 1, 1, 0.9f};
    game.wordEffectLabel = &floating;

    // Both pointers draw; each acts only on its own input.
    DrawLinesMouseInput& mouse = lines.addComponent<DrawLinesMouseInput>();
    DrawLinesTouchInput& touch = lines.addComponent<DrawLinesTouchInput>();
    Object& bar = barTemplate(e, templates);
    for (DrawLines* input : {static_cast<DrawLines*>(&mouse), static_cast<DrawLines*>(&touch)}) {
        input->line = engine::ObjectRef(bar);
        input->lineWithCellWidth = true;
        input->lineWidth = 60;
        input->lineEndLength = 0.85f;
        input->randomColors = true;
        input->lineTransparency = 0.45f;
    }

    // The header (the level line, the clock), then the tools: the hint and undo.
    engine::Ref<WordSearch> running(game);
    Header& header =
        ui::header(e, frame,
                   {.title = puzzleTitle(e, wordsearch::kScene),
                    .backScene = scenes::puzzles,
                    .timed = true,
                    .clockRunning = [running] { return running && running->clockRunning(); },
                    .clockName = "clockLabel",
                    .levelLineName = "levelLabel",
                    .titleWidth = 440,
                    .levelWidth = 590});
    game.levelLabel = header.levelLine;
    game.clockLabel = header.clock;
    engine::Button& hint = button(e, frame, "hintButton", "", kTopLeft, {150, kToolsY}, {240, 146},
                                  t::hint.in(idioma), kGreen, 40);
    firstChildLabel(&hint.object())->wrap = false;
    onClick(hint, game, [](WordSearch& g) { g.hint(); });
    engine::Button& undo = button(e, frame, "undo", "", kTopRight, {-195, kToolsY}, {350, 150},
                                  t::undo.in(idioma), kOrange, 42);
    firstChildLabel(&undo.object())->wrap = false;
    engine::Ref<DrawLinesMouseInput> mouseRef(mouse);
    engine::Ref<DrawLinesTouchInput> touchRef(touch);
    undo.addListener([mouseRef, touchRef] { undoNewestLine({mouseRef.get(), touchRef.get()}); });
    auto& undoShown = frame.addComponent<ShownWhile>();
    undoShown.target = engine::ObjectRef(undo.object());
    undoShown.holds = [mouseRef, touchRef] {
        return (mouseRef && !mouseRef->lines.empty()) || (touchRef && !touchRef->lines.empty());
    };
    undo.object().setActive(false);

    // The word list under the board, two to a row: a long word stays legible on a small phone.
    const float listTop = kBoardTop + kBoard + 30;
    card(e, frame, "WordListCard", kTop, {0, -listTop - 180}, {kBoard, 360});
    game.wordLabelList = engine::ObjectRef(centredList(frame, "wordLabelList", {0, -listTop - 180},
                                                       {kBoard - 30, 330}, {474, 60}, {12, 6}, 2));

    categoryPanel(e, frame, templates, game, idioma);
    endPanel(e, canvas, game, idioma);
    ui::headerOverlays(e, canvas, header, wordsearch::help());
}

}  // namespace pairs
