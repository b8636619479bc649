#pragma once

#include "platform/engine/engine.h"

namespace pairs {

// Marks where the keyboard highlight starts on a screen, and where it goes when what it was on
// is covered or gone: the controls inside the lowest rank that a tap can reach come first.
class FocusFirst : public engine::ComponentOf<FocusFirst> {
public:
    int rank = 0;
};

// Put on a screen that plays the arrow keys itself (a piece to slide into a gap): while one is
// active the highlight leaves the arrows to it and moves by Tab and Shift+Tab alone.
class ArrowKeysTaken : public engine::ComponentOf<ArrowKeysTaken> {};

// Keyboard play on every screen. A control is an element that takes clicks and that a tap at
// its centre reaches, so nothing covers it. The arrows move a highlight to the nearest control
// in their direction, Tab and Shift+Tab go through the controls in reading order, and Enter or
// Space press the highlighted one as a tap at its centre would. The highlight shows once a key
// is used (that first key only shows it) and goes at the next click or touch; it lives above
// the scenes, so a player who uses the keys keeps it from screen to screen.
class KeyboardFocus : public engine::ComponentOf<KeyboardFocus> {
public:
    // The highlight: an element under this one, drawn around the control.
    engine::ObjectRef ring;
    // Room between a control's edge and the highlight, in canvas units.
    float margin = 14;

    void update() override;

    // The highlighted control; none while the highlight is hidden.
    engine::Object* focused() const;

private:
    // Keeps the player's choice while a tap can reach it; otherwise lets the screen choose.
    void follow();
    void move(const engine::PressedKey& key);
    void place();

    engine::ObjectRef focus_;
    engine::Vec2 lastCentre_;
    // Chosen by the screen rather than the player: chosen again every frame (a dialog opens,
    // the layout settles) until the player moves.
    bool automatic_ = true;
    // Where the player's choice was when it was covered or went: the screen's next choice is
    // the control nearest to it, rather than the first in reading order.
    engine::Vec2 anchor_;
    bool hasAnchor_ = false;
    bool shown_ = false;
    long sceneLoads_ = -1;
};

// The highlight on a root of its own, above every other root (adverts included) and kept
// across scene loads.
engine::Object& installKeyboardFocus(engine::Engine& engine);

}  // namespace pairs
