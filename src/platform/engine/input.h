#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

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
    bool back = false;  // the back key (Escape, the phone's back button) went down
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

    void setFrame(InputFrame frame) { frame_ = std::move(frame); }
    const InputFrame& frame() const { return frame_; }

private:
    InputFrame frame_;
};

}  // namespace engine
