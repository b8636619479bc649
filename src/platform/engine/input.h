#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

// The keyboard keys a game may read besides the back key: the digits 1 to 9 (top row or
// keypad), Backspace and Delete.
enum class Key {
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
    del
};

// The digit of a digit key (1 to 9); 0 for any other key.
constexpr int digitOf(Key key) {
    return key <= Key::digit9 ? static_cast<int>(key) + 1 : 0;
}

struct Touch {
    int id = 0;
    Vec2 position;  // canvas units
    TouchPhase phase = TouchPhase::began;
};

// What a backend saw since the previous frame, in canvas units.
struct InputFrame {
    Vec2 mousePosition;
    bool mouseHeld = false;      // the primary button is down at the end of the frame
    bool mouseWentDown = false;  // it went down during the frame
    bool mouseWentUp = false;    // it went up during the frame
    std::vector<Touch> touches;
    bool back = false;      // the back key (Escape, the phone's back button) went down
    std::vector<Key> keys;  // keys that went down, in order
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
    // The keys that went down this frame, in order.
    const std::vector<Key>& keysDown() const { return frame_.keys; }

    void setFrame(InputFrame frame) { frame_ = std::move(frame); }
    const InputFrame& frame() const { return frame_; }

private:
    InputFrame frame_;
};

}  // namespace engine
