#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/engine.h"

namespace app {

// One line of a player's or a check's script.
//
// Besides taps and drags at named elements, a script can give input exactly, frame by frame,
// as the random-input driver records it: `press X Y`, `move X Y` and `release X Y` (the mouse
// at a canvas point, one frame each; it stays held between press and release), `touch began|
// moved|ended ID X Y` (a finger, seen from the next frame on, stationary while it stays),
// `frames N` (N frames without new input), `resize W H` (the screen's size, headless),
// `focus` (the window loses focus: the button comes up, fingers are canceled), `background`
// (the same, and no frame runs until `foreground`).
struct ScriptStep {
    enum class Kind {
        wait,
        tap,
        drag,
        back,
        key,
        screenshot,
        quit,
        press,
        move,
        release,
        touch,
        frames,
        resize,
        focus,
        background,
        foreground
    };
    Kind kind = Kind::wait;
    double seconds = 0;  // wait
    std::string target;  // tap, drag (from); screenshot: the file
    std::string to;      // drag: where to
    engine::Vec2 at;     // press, move, release, touch
    int count = 0;       // frames: how many; touch: the finger; resize: the width
    int height = 0;      // resize
    engine::TouchPhase phase = engine::TouchPhase::began;  // touch
    engine::Key key = engine::Key::enter;  // key, pressed with Shift when `shift` is set
    bool shift = false;
    bool ctrl = false;  // and with Ctrl
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The largest script file read: a long random-input run's record fits, a device does not.
inline constexpr std::size_t kScriptLimit = 64 * 1024 * 1024;

// Reads a script; the first bad line is an error with its line number. A UTF-8 byte-order
// mark before the first line is skipped.
std::variant<std::vector<ScriptStep>, ScriptError> parseScript(const std::string& text);

// Plays a script against the running engine, one frame at a time, as pointer input: a tap is
// a press and a release at the element's centre, a drag moves in steps from one element to
// the other. Elements are found by name or by path from a root ("Canvas/Board/3").
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

    // Called before every frame of `seconds`: adds this frame's scripted input to `input`,
    // and says whether a screenshot of this frame is due (its file) or the script asks to quit.
    // A frame with a screenshot carries no scripted input, so no button shows half-pressed.
    struct FrameActions {
        std::vector<std::string> screenshots;
        bool quit = false;
        // The screen's new size in pixels, from this frame on.
        std::optional<std::pair<int, int>> resize;
        // The application is in the background: this frame does not run.
        bool paused = false;
    };
    FrameActions beforeFrame(engine::Engine& engine, double seconds, engine::InputFrame& input);
    bool finished() const { return next_ >= steps_.size() && !gesture_; }
    // Adds steps after the last, for a driver that decides its next input as the game goes;
    // the steps played so far are let go.
    void append(std::vector<ScriptStep> steps);
    // How many steps the player holds, played or not.
    std::size_t stepsHeld() const { return steps_.size(); }

private:
    struct Gesture;
    // What follows a step: the next step in the same frame, the frame's end, or the frame's
    // end and then no frame until the application comes back.
    enum class After { nextStep, frameEnds, pause };

    // A wait or a frame count: true while it takes this frame.
    bool spendsThisFrame(const ScriptStep& step, double seconds);
    After play(const ScriptStep& step, engine::Engine& engine, engine::InputFrame& input,
               FrameActions& actions);
    // A tap or a drag at named elements, played one frame at a time from the next frame.
    void startGesture(const ScriptStep& step, engine::Engine& engine);
    void playGestureFrame(engine::InputFrame& input);
    void setPointer(engine::InputFrame& input, engine::Vec2 at, bool held, bool down, bool up);
    // The window lets go of everything it held.
    void letGo(engine::InputFrame& input);
    void touch(const ScriptStep& step);
    // Adds what persists from frame to frame (the pointer, a held button, fingers) to `input`.
    FrameActions carry(FrameActions actions, engine::InputFrame& input);

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    bool waiting_ = false;
    double remaining_ = 0;
    int framesLeft_ = 0;
    std::shared_ptr<Gesture> gesture_;
    engine::Vec2 pointer_;
    bool held_ = false;
    bool pointerSet_ = false;  // this frame's pointer came from a step
    std::vector<engine::Touch> fingers_;
    bool paused_ = false;
};

// The script line that plays `step` (the form parseScript reads back).
std::string scriptLine(const ScriptStep& step);

}  // namespace app
