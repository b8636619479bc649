#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "wordsearch/wordsearch.h"

namespace pairs {

// Draws bars over the grid with a pointer: press on a letter, drag to another, release. The
// finished bars stay, are reported to the scene's WordSearch and can be taken back, newest
// first. Its element must share the coordinate frame of the grid's cells. The two kinds below
// differ only in the pointer they follow.
class DrawLines : public engine::Component {
public:
    // --- set up by the scene
    engine::ObjectRef line;  // template: an element with an image, pivot in its centre
    float lineWidth = 0;
    bool lineWithCellWidth = false;
    float lineEndLength = 0;
    float lineTransparency = 1;
    bool randomColors = false;
    // Seconds a bar that lies on no word takes to fade away.
    float wrongLineFade = 0.6f;

    // --- state
    engine::Ref<WordSearch> wordSearch;
    std::optional<int32_t> startCharacterCell;  // cell indices into wordSearch->characters
    std::optional<int32_t> endCharacterCell;
    bool drawing = false;
    engine::Ref<engine::RectTransform> currentLine;
    std::vector<engine::ObjectRef> lines;  // finished bars, oldest first: the undo stack

    void start() override;
    void update() override;
    // The cell whose label is nearest the pointer, if it lies within the selection radius.
    std::optional<int32_t> closestCharacter() const;
    // Removes the newest bar and takes its word back.
    void undo();
    // A whole line at once, as a press on `from` and a release on `to` would draw it.
    void drawBetween(int32_t from, int32_t to);
    // A bar brought back with a saved level: drawn as it was, reported to nobody.
    void restoreBar(int32_t from, int32_t to, engine::Color color);

protected:
    enum class Gesture { none, press, hold, release, cancel };
    // What the pointer did this frame, and where it is (canvas units).
    virtual Gesture gesture() const = 0;
    virtual engine::Vec2 pointer() const = 0;
    // The selection radius for a cell of `width`, in the grid's units.
    virtual float selectionRadius(float width) const = 0;

private:
    void press();
    void hold();
    void release(bool cancelled);
    void dropCurrentLine();
    // A new bar under this element, in a random colour when the scene wants that.
    engine::Object* newBar();
    // Stretches the bar from one cell's letter to another's.
    void shape(engine::RectTransform& bar, int32_t from, int32_t to);
    // Reports the line and keeps its bar on the undo stack if it lies on a word; any other bar
    // fades away.
    void finish(engine::RectTransform* bar, int32_t from, int32_t to);
    engine::Routine fadeAway(engine::ObjectRef bar);
};

// Follows the mouse's primary button.
class DrawLinesMouseInput : public DrawLines {
public:
    std::unique_ptr<engine::Component> cloneComponent() const override {
        return std::make_unique<DrawLinesMouseInput>(*this);
    }

protected:
    Gesture gesture() const override;
    engine::Vec2 pointer() const override;
    float selectionRadius(float width) const override { return width * 0.5f; }
};

// Follows the first touch; frames where it rests change nothing.
class DrawLinesTouchInput : public DrawLines {
public:
    std::unique_ptr<engine::Component> cloneComponent() const override {
        return std::make_unique<DrawLinesTouchInput>(*this);
    }

protected:
    Gesture gesture() const override;
    engine::Vec2 pointer() const override;
    float selectionRadius(float width) const override { return width / 1.2f; }
};

// The undo control of a scene that draws with more than one pointer: takes back the newest
// bar of any of them.
void undoNewestLine(std::initializer_list<DrawLines*> inputs);

}  // namespace pairs
