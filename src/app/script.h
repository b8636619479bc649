#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/engine.h"

namespace app {

// One line of a player's or a check's script.
struct ScriptStep {
    enum class Kind { wait, tap, drag, back, key, screenshot, quit };
    Kind kind = Kind::wait;
    double seconds = 0;                    // wait
    std::string target;                    // tap, drag (from); screenshot: the file
    std::string to;                        // drag: where to
    engine::Key key = engine::Key::enter;  // key, pressed with Shift when `shift` is set
    bool shift = false;
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Reads a script; the first bad line is an error with its line number.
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
    };
    FrameActions beforeFrame(engine::Engine& engine, double seconds, engine::InputFrame& input);
    bool finished() const { return next_ >= steps_.size() && !gesture_; }

private:
    struct Gesture;
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    bool waiting_ = false;
    double remaining_ = 0;
    std::shared_ptr<Gesture> gesture_;
};

}  // namespace app
