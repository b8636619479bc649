#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
    int id = 0;
    Vec2 position;  // canvas units
    TouchPhase phase = TouchPhase::began;
};

// Keys a screen may react to, besides the back key (which has its own flag). Keyboards and
// keypads give the same key: the keypad's 5 is digit5, its Enter is enter.
enum class Key {
    up,
    down,
    left,
    right,
    tab,
    enter,
    space,
    digit0,
    digit1,
    digit2,
    digit3,
    digit4,
    digit5,
    digit6,
    digit7,
    digit8,
    digit9,
    backspace,
    del,
    n,
    y,
    z,
};

// The key of a digit from 0 to 9.
constexpr Key digitKey(int digit) {
    return static_cast<Key>(static_cast<int>(Key::digit0) + digit);
}
// The digit a key stands for, or none.
constexpr std::optional<int> digitOf(Key key) {
    const int d = static_cast<int>(key) - static_cast<int>(Key::digit0);
    if (d < 0 || d > 9) return std::nullopt;
    return d;
}
// The key's name in scripts and logs ("up", "enter", "7"), and back.
std::string_view keyName(Key key);
std::optional<Key> keyNamed(std::string_view name);

// One key that went down.
struct PressedKey {
    Key key = Key::enter;
    bool shift = false;   // a Shift key was held
    bool repeat = false;  // the system repeating a held key, not a new press
    bool ctrl = false;    // a Ctrl key (Command on a Mac) was held
};

// What a backend saw since the previous frame, in canvas units.
struct InputFrame {
    Vec2 mousePosition;
    bool mouseHeld = false;      // the primary button is down at the end of the frame
    bool mouseWentDown = false;  // it went down during the frame
    bool mouseWentUp = false;    // it went up during the frame
    std::vector<Touch> touches;
    bool back = false;             // the back key (Escape, the phone's back button) went down
    std::vector<PressedKey> keys;  // in the order they went down
    // The window lost the keyboard's focus, or the application went to the background.
    bool focusLost = false;
};

// The input state of the current frame, as controllers read it.
class Input {
public:
    Vec2 mousePosition() const { return frame_.mousePosition; }
    bool mouseButton() const { return frame_.mouseHeld; }
    bool mouseButtonDown() const { return frame_.mouseWentDown; }
    bool mouseButtonUp() const { return frame_.mouseWentUp; }
    int touchCount() const { return static_cast<int>(frame_.touches.size()); }
    const Touch& touch(int index) const { return frame_.touches.at(index); }
    bool backKeyDown() const { return frame_.back; }
    // The player turned to something else this frame: a timed screen pauses.
    bool focusLost() const { return frame_.focusLost; }
    // Every press of this frame, repeats included.
    const std::vector<PressedKey>& keysDown() const { return frame_.keys; }

    void setFrame(InputFrame frame) { frame_ = std::move(frame); }
    const InputFrame& frame() const { return frame_; }

private:
    InputFrame frame_;
};

}  // namespace engine
