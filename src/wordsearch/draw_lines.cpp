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
        points.push_back(label ? label->rectTransform().position() : engine::Vec2{kFar, kFar});
    }
    // The radius is in the grid's units; the pointer and the labels are in canvas units.
    const float radius = selectionRadius(ws->width) * (ws->rect ? canvasScale(*ws->rect) : 1.0f);
    return nearestWithin(points, pointer(), radius);
}

void DrawLines::press() {
    // A bar whose release never came (pressed and released within one frame) goes first.
    dropCurrentLine();
    endCharacterCell.reset();
    startCharacterCell = closestCharacter();
    if (!startCharacterCell || !line) return;
    engine::Object& bar = engine().instantiate(*line, &object());
    currentLine = &bar.rect();
    if (randomColors) {
        engine::Random& random = engine().random();
        const float r = random.value();
        const float g = random.value();
        const float b = random.value();
        const engine::Color color{r, g, b, lineTransparency};
        if (auto* image = bar.getComponent<engine::Image>()) image->color = color;
        if (wordSearch) wordSearch->lastColor = color;
    }
    drawing = true;
}

void DrawLines::hold() {
    endCharacterCell = closestCharacter();
    WordSearch* ws = wordSearch.get();
    engine::RectTransform* bar = currentLine.get();
    if (!endCharacterCell || !ws || !bar) return;
    const engine::Text* from = ws->characters[*startCharacterCell].label.get();
    const engine::Text* to = ws->characters[*endCharacterCell].label.get();
    if (!from || !to || !from->object().parent() || !to->object().parent()) return;
    const engine::Vec2 a = from->object().parent()->rect().anchoredPosition;
    const engine::Vec2 b = to->object().parent()->rect().anchoredPosition;
    const float thickness = lineWithCellWidth ? ws->width : lineWidth;
    const BarShape shape = barBetween(a, b, ws->width, lineEndLength, thickness);
    bar->sizeDelta = shape.size;
    bar->anchoredPosition = shape.position;
    bar->rotation.z = shape.rotation;
}

void DrawLines::release(bool cancelled) {
    drawing = false;
    // A cancelled touch ends like a release away from every letter.
    if (cancelled) endCharacterCell.reset();
    WordSearch* ws = wordSearch.get();
    if (!startCharacterCell || !endCharacterCell || *startCharacterCell == *endCharacterCell ||
        !ws) {
        dropCurrentLine();
        return;
    }
    const int32_t s = *startCharacterCell, e = *endCharacterCell;
    const engine::Text* end = ws->characters[e].label.get();
    const engine::Vec2 at = end && end->object().parent()
                                ? end->object().parent()->rect().anchoredPosition
                                : engine::Vec2{};
    ws->drewNewLine(s, e, false, at);
    if (engine::RectTransform* bar = currentLine.get()) {
        bar->object().setName(lineName(s, e));
        lines.emplace_back(bar->object());
    }
    currentLine = nullptr;
}

void DrawLines::dropCurrentLine() {
    if (engine::RectTransform* bar = currentLine.get()) engine().destroy(bar->object());
    currentLine = nullptr;
}

void DrawLines::undo() {
    if (lines.empty()) return;
    engine::ObjectRef bar = lines.back();
    lines.pop_back();
    if (!bar) return;
    if (const auto ends = lineEnds(bar->name()))
        if (WordSearch* ws = wordSearch.get()) ws->drewNewLine(ends->first, ends->second, true, {});
    engine().destroy(*bar);
}

DrawLines::Gesture DrawLinesMouseInput::gesture() const {
    const engine::Input& in = engine().input();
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
        if (!newest || index > newestIndex) {
            newest = input;
            newestIndex = index;
        }
    }
    if (newest) newest->undo();
}

}  // namespace pairs
