#include "app/script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace app {
namespace {

// Splits a line into words; "double quotes" keep spaces inside one word.
std::optional<std::vector<std::string>> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) return std::nullopt;
            word = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
        }
        out.push_back(word);
    }
    return out;
}

std::optional<double> seconds(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0)
        return std::nullopt;
    return value;
}

}  // namespace

std::variant<std::vector<ScriptStep>, ScriptError> parseScript(const std::string& text) {
    std::vector<ScriptStep> steps;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    using Kind = ScriptStep::Kind;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto parts = words(line);
        if (!parts) return ScriptError{number, "unclosed quote"};
        if (parts->empty() || (*parts)[0][0] == '#') continue;
        const std::string& verb = (*parts)[0];
        size_t args = parts->size() - 1;
        auto arg = [&](size_t i) { return (*parts)[i]; };
        ScriptStep step;
        step.line = number;
        if (verb == "wait" && args == 1) {
            auto s = seconds(arg(1));
            if (!s)
                return ScriptError{number, "wait needs a number of seconds, not '" + arg(1) + "'"};
            step.kind = Kind::wait;
            step.seconds = *s;
        } else if (verb == "tap" && args == 1) {
            step.kind = Kind::tap;
            step.target = arg(1);
        } else if (verb == "drag" && args == 2) {
            step.kind = Kind::drag;
            step.target = arg(1);
            step.to = arg(2);
        } else if (verb == "back" && args == 0) {
            step.kind = Kind::back;
        } else if (verb == "key" && args == 1) {
            const std::string word = arg(1);
            std::string_view name = word;
            step.shift = name.starts_with("shift+");
            if (step.shift) name.remove_prefix(6);
            auto key = engine::keyNamed(name);
            if (!key)
                return ScriptError{number,
                                   "key needs up, down, left, right, tab, enter, space or "
                                   "a digit, not '" +
                                       arg(1) + "'"};
            step.kind = Kind::key;
            step.key = *key;
        } else if (verb == "screenshot" && args == 1) {
            step.kind = Kind::screenshot;
            step.target = arg(1);
        } else if (verb == "quit" && args == 0) {
            step.kind = Kind::quit;
        } else if (verb == "wait" || verb == "tap" || verb == "drag" || verb == "back" ||
                   verb == "key" || verb == "screenshot" || verb == "quit") {
            return ScriptError{number, "wrong number of arguments for '" + verb + "'"};
        } else {
            return ScriptError{number, "unknown command '" + verb + "'"};
        }
        steps.push_back(step);
    }
    return steps;
}

// A press, some moves and a release, one per frame.
struct ScriptPlayer::Gesture {
    std::vector<engine::InputFrame> frames;
    size_t next = 0;
};

namespace {

std::optional<engine::Vec2> centreOf(engine::Engine& engine, const std::string& nameOrPath) {
    engine::Object* o = nameOrPath.find('/') != std::string::npos ? engine.findPath(nameOrPath)
                                                                  : engine.find(nameOrPath);
    if (!o) return std::nullopt;
    return o->rect().canvasCentre();
}

}  // namespace

ScriptPlayer::FrameActions ScriptPlayer::beforeFrame(engine::Engine& engine, double seconds,
                                                     engine::InputFrame& input) {
    FrameActions actions;
    using Kind = ScriptStep::Kind;
    while (!gesture_ && next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        if (step.kind == Kind::wait) {
            if (!waiting_) {
                waiting_ = true;
                remaining_ = step.seconds;
            }
            if (remaining_ > 1e-9) {
                remaining_ -= seconds;
                return actions;
            }
            waiting_ = false;
            ++next_;
            continue;
        }
        ++next_;
        auto where = [&](const std::string& target) {
            auto at = centreOf(engine, target);
            if (!at)
                engine.log().warning("script line " + std::to_string(step.line) +
                                     ": no element called " + target);
            return at;
        };
        switch (step.kind) {
            case Kind::tap:
                if (auto at = where(step.target)) {
                    gesture_ = std::make_shared<Gesture>();
                    gesture_->frames.push_back(
                        {.mousePosition = *at, .mouseHeld = true, .mouseWentDown = true});
                    gesture_->frames.push_back({.mousePosition = *at, .mouseWentUp = true});
                }
                break;
            case Kind::drag: {
                auto from = where(step.target), to = where(step.to);
                if (!from || !to) break;
                gesture_ = std::make_shared<Gesture>();
                gesture_->frames.push_back(
                    {.mousePosition = *from, .mouseHeld = true, .mouseWentDown = true});
                constexpr int moves = 12;
                for (int i = 1; i <= moves; ++i)
                    gesture_->frames.push_back(
                        {.mousePosition = engine::lerp(*from, *to, float(i) / moves),
                         .mouseHeld = true});
                gesture_->frames.push_back({.mousePosition = *to, .mouseWentUp = true});
                break;
            }
            case Kind::back:
                input.back = true;
                return actions;
            case Kind::key:
                input.keys.push_back({step.key, step.shift});
                return actions;
            case Kind::screenshot:
                // The shot is of this frame, so the next step's press waits for the next one.
                actions.screenshots.push_back(step.target);
                return actions;
            case Kind::quit:
                actions.quit = true;
                return actions;
            case Kind::wait:
                break;
        }
    }
    if (gesture_) {
        engine::InputFrame& scripted = gesture_->frames[gesture_->next++];
        input.mousePosition = scripted.mousePosition;
        input.mouseHeld = scripted.mouseHeld;
        input.mouseWentDown = scripted.mouseWentDown;
        input.mouseWentUp = scripted.mouseWentUp;
        if (gesture_->next >= gesture_->frames.size()) gesture_.reset();
    }
    return actions;
}

}  // namespace app
