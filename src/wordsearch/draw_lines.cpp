/*
 * Turns pointer gestures into bars between letters. A press picks a start cell and makes a bar,
 * holds stretch it to the cell nearest the pointer, and a release hands it to finish, which
 * reports the line to the word search and either keeps the bar on the undo stack or lets it fade.
 * drawBetween goes through the same finish, while restored bars skip it. A bar's name carries its
 * two cell indices, and undo reads them back from there. wordSearch must be set, as start does,
 * before cells can be picked or bars shaped.
 */
#include "wordsearch/draw_lines.h"

#include <cmath>
#include <limits>

#include "game/labels.h"
#include "wordsearch/line_rules.h"

namespace pairs {
namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();

// Canvas units per unit of the element's own frame.
float canvasScale(const engine::RectTransform& rect) {
    // The linear part leaves out the translation, so the length of the mapped unit vector is the
    // scale alone: one mapped to (0, 2) gives 2, even when the element is turned.
    const engine::Vec2 unit = rect.localToCanvas().applyLinear({1, 0});
    return std::hypot(unit.x, unit.y);
}

}  // namespace

void DrawLines::start() {
    wordSearch = engine().findObjectOfType<WordSearch>();
}

void DrawLines::update() {
    switch (gesture()) {
        case Gesture::press:
            press();
            break;
        case Gesture::hold:
            // Without a bar begun by press there may be no start cell, and hold reads it
            // unchecked.
            if (drawing) hold();
            break;
        case Gesture::release:
            release(false);
            break;
        case Gesture::cancel:
            release(true);
            break;
        case Gesture::none:
            break;
    }
}

std::optional<int32_t> DrawLines::closestCharacter() const {
    const WordSearch* ws = wordSearch.get();
    if (!ws || ws->characters.empty()) return std::nullopt;
    std::vector<engine::Vec2> points;
    points.reserve(ws->characters.size());
    for (const characterCell& cell : ws->characters) {
        // A cell without a label is never the nearest.
        const engine::Text* label = cell.label.get();
        // Such a cell still gets a point, because the index into points must equal the cell index.
        // At infinity it also fails the radius test when no cell has a label.
        points.push_back(label ? label->rectTransform().position() : engine::Vec2{kFar, kFar});
    }
    // The radius is in the grid's units; the pointer and the labels are in canvas units.
    const float radius = selectionRadius(ws->width) * (ws->rect ? canvasScale(*ws->rect) : 1.0f);
    return nearestWithin(points, pointer(), radius);
}

engine::Object* DrawLines::newBar() {
    if (!line) return nullptr;
    engine::Object& bar = engine().instantiate(*line, &object());
    if (randomColors) {
        engine::Random& random = engine().random();
        const float r = random.value();
        const float g = random.value();
        const float b = random.value();
        const engine::Color color{r, g, b, lineTransparency};
        if (auto* image = bar.getComponent<engine::Image>()) image->color = color;
        // The word search gets the colour even when the bar has no image to show it.
        if (wordSearch) wordSearch->lastColor = color;
    }
    return &bar;
}

void DrawLines::press() {
    // A bar whose release never came (pressed and released within one frame) goes first.
    dropCurrentLine();
    // Clearing the end cell keeps the previous line's end from being paired with the new start if
    // the release comes before any hold.
    endCharacterCell.reset();
    startCharacterCell = closestCharacter();
    if (!startCharacterCell || !line) return;
    // newBar returns null only without a template, which the line above has ruled out.
    currentLine = &newBar()->rect();
    drawing = true;
}

void DrawLines::shape(engine::RectTransform& bar, int32_t from, int32_t to) {
    WordSearch* ws = wordSearch.get();
    const int32_t cells = ws ? static_cast<int32_t>(ws->characters.size()) : 0;
    // With no word search the cell count is 0, so this also returns then, and ws can be used below
    // without a check of its own.
    if (from < 0 || to < 0 || from >= cells || to >= cells) return;
    const engine::Text* a = ws->characters[from].label.get();
    const engine::Text* b = ws->characters[to].label.get();
    if (!a || !b || !a->object().parent() || !b->object().parent()) return;
    const float thickness = lineWithCellWidth ? ws->width : lineWidth;
    // The positions are those of the labels' parents, since the bar is placed in the frame the
    // grid's cells share.
    const BarShape s = barBetween(a->object().parent()->rect().anchoredPosition,
                                  b->object().parent()->rect().anchoredPosition, ws->width,
                                  lineEndLength, thickness);
    bar.sizeDelta = s.size;
    bar.anchoredPosition = s.position;
    bar.rotation.z = s.rotation;
}

void DrawLines::hold() {
    endCharacterCell = closestCharacter();
    engine::RectTransform* bar = currentLine.get();
    // Away from every letter the bar keeps its last shape, but the end cell is now empty, so a
    // release there drops the bar.
    if (!endCharacterCell || !bar) return;
    shape(*bar, *startCharacterCell, *endCharacterCell);
}

void DrawLines::release(bool cancelled) {
    drawing = false;
    // A cancelled touch ends like a release away from every letter.
    if (cancelled) endCharacterCell.reset();
    // The end is the cell found by the last hold; the pointer isn't read again here. A line that
    // starts and ends on the same letter is dropped without being reported.
    if (!startCharacterCell || !endCharacterCell || *startCharacterCell == *endCharacterCell ||
        !wordSearch) {
        dropCurrentLine();
        return;
    }
    finish(currentLine.get(), *startCharacterCell, *endCharacterCell);
    // The bar now belongs to the undo stack or to its fade. If currentLine still pointed to it,
    // the next press would destroy it.
    currentLine = nullptr;
}

// The indices aren't checked here: release passes cells that closestCharacter found, and
// drawBetween checks its own. A null bar is allowed, and the line is then reported without
// anything to show for it.
void DrawLines::finish(engine::RectTransform* bar, int32_t s, int32_t e) {
    WordSearch* ws = wordSearch.get();
    if (!ws) return;
    const engine::Text* end = ws->characters[e].label.get();
    const engine::Vec2 at = end && end->object().parent()
                                ? end->object().parent()->rect().anchoredPosition
                                : engine::Vec2{};
    const bool onAWord = ws->drewNewLine(s, e, false, at);
    if (bar) {
        // undo has no other record of where the line ran, so the name must stay in the form
        // lineEnds can read.
        bar->object().setName(lineName(s, e));
        if (onAWord) {
            lines.emplace_back(bar->object());
        } else {
            startRoutine(fadeAway(engine::ObjectRef(bar->object())));
        }
    }
    ws->saveGame();
}

engine::Routine DrawLines::fadeAway(engine::ObjectRef bar) {
    const engine::Image* image = bar ? bar->getComponent<engine::Image>() : nullptr;
    // Fading starts from the bar's own alpha: from 0.8, after 0.3 of 0.6 seconds, it is 0.4. A
    // fade time of 0 skips the loop, so nothing is divided by zero and the bar goes at once.
    const float from = image ? image->color.a : 0;
    for (float t = 0; t < wrongLineFade; t += engine().time().deltaTime()) {
        // The bar can be destroyed while the routine waits for a frame, so the reference is tested
        // again on each pass.
        if (!bar) co_return;
        if (auto* shown = bar->getComponent<engine::Image>())
            shown->color.a = from * (1 - t / wrongLineFade);
        co_await engine::nextFrame();
    }
    if (bar) engine().destroy(*bar);
}

void DrawLines::drawBetween(int32_t from, int32_t to) {
    WordSearch* ws = wordSearch.get();
    const int32_t cells = ws ? static_cast<int32_t>(ws->characters.size()) : 0;
    if (from == to || from < 0 || to < 0 || from >= cells || to >= cells) return;
    engine::Object* bar = newBar();
    // A missing template means no bar, yet the line is still reported and saved through finish.
    if (bar) shape(bar->rect(), from, to);
    finish(bar ? &bar->rect() : nullptr, from, to);
}

void DrawLines::restoreBar(int32_t from, int32_t to, engine::Color color) {
    // The template is instantiated directly, not through newBar, so no random numbers are used up
    // and the word search's lastColor stays as it was.
    engine::Object* bar = line ? &engine().instantiate(*line, &object()) : nullptr;
    if (!bar) return;
    if (auto* image = bar->getComponent<engine::Image>()) image->color = color;
    shape(bar->rect(), from, to);
    bar->setName(lineName(from, to));
    // Once on the stack the bar can be undone like a drawn one, so saved bars have to be restored
    // oldest first.
    lines.emplace_back(*bar);
}

void DrawLines::dropCurrentLine() {
    if (engine::RectTransform* bar = currentLine.get()) engine().destroy(bar->object());
    currentLine = nullptr;
}

void DrawLines::undo() {
    if (lines.empty()) return;
    // The reference is copied before the pop, which would otherwise end its life. If the bar
    // itself is already gone, its entry is removed and nothing is reported.
    engine::ObjectRef bar = lines.back();
    lines.pop_back();
    if (!bar) return;
    // The true passed here marks the line as taken back, where finish passes false. The ends are
    // read before the bar, and its name with it, is destroyed.
    if (const auto ends = lineEnds(bar->name()))
        if (WordSearch* ws = wordSearch.get()) ws->drewNewLine(ends->first, ends->second, true, {});
    engine().destroy(*bar);
    if (WordSearch* ws = wordSearch.get()) ws->saveGame();
}

DrawLines::Gesture DrawLinesMouseInput::gesture() const {
    const engine::Input& in = engine().input();
    // Down is asked before held, so the first frame is a press even if the button already counts
    // as held.
    if (in.mouseButtonDown()) return Gesture::press;
    if (in.mouseButton()) return Gesture::hold;
    if (in.mouseButtonUp()) return Gesture::release;
    return Gesture::none;
}

engine::Vec2 DrawLinesMouseInput::pointer() const {
    return engine().input().mousePosition();
}

DrawLines::Gesture DrawLinesTouchInput::gesture() const {
    const engine::Input& in = engine().input();
    // The count is tested first, because there is no touch 0 to ask for a phase when no finger is
    // down.
    if (in.touchCount() == 0) return Gesture::none;
    switch (in.touch(0).phase) {
        case engine::TouchPhase::began:
            return Gesture::press;
        case engine::TouchPhase::moved:
            return Gesture::hold;
        case engine::TouchPhase::ended:
            return Gesture::release;
        case engine::TouchPhase::canceled:
            return Gesture::cancel;
        case engine::TouchPhase::stationary:
            break;
    }
    return Gesture::none;
}

engine::Vec2 DrawLinesTouchInput::pointer() const {
    const engine::Input& in = engine().input();
    return in.touchCount() > 0 ? in.touch(0).position : engine::Vec2{};
}

void undoNewestLine(std::initializer_list<DrawLines*> inputs) {
    DrawLines* newest = nullptr;
    size_t newestIndex = 0;
    for (DrawLines* input : inputs) {
        if (!input || input->lines.empty() || !input->lines.back()) continue;
        // Every bar is a child of its input's element, in drawing order.
        const size_t index = input->lines.back()->siblingIndex();
        // The highest sibling index marks the newest bar: with 3 from one input and 5 from
        // another, the second is undone. Indices can be compared between inputs only if their bars
        // share a parent.
        if (!newest || index > newestIndex) {
            newest = input;
            newestIndex = index;
        }
    }
    if (newest) newest->undo();
}

}  // namespace pairs
