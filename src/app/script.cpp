/*
 * Turns script text into steps, writes steps as text again, and plays them as input frame by
 * frame. parseScript checks the whole text before any of it is played. During play, beforeFrame
 * takes steps until one uses up the frame, and each of its returns goes through carry(), which
 * adds what lasts between frames: pointer, fingers and pause. A tap or drag becomes a Gesture of
 * prepared frames, and no further step is taken until the last of them has gone out.
 */
#include "app/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/options.h"
#include "platform/engine/decimal_text.h"

namespace app {
namespace {

// Splits a line into words; "double quotes" keep spaces inside one word.
std::optional<std::vector<std::string>> words(const std::string& line) {
    // A quote counts only at the start of a word: tap "Play now" gives two words, while a"b c"
    // gives a"b and c". An empty pair of quotes gives an empty word, and nullopt means a quote
    // that never closes.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        // The cast is needed because isspace is undefined for negative values, which bytes beyond
        // ASCII have where char is signed.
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

// NaN is refused by isfinite alone, since it compares false with both limits. 0 and 86400 are
// themselves allowed.
std::optional<double> seconds(const std::string& text) {
    const std::optional<double> value = engine::decimalText<double>(text);
    if (!value || !std::isfinite(*value) || *value < 0 || *value > kLongestSeconds)
        return std::nullopt;
    return value;
}

// Negative values are allowed, so a point may lie off the canvas, up to a million units either
// way.
std::optional<float> coordinate(const std::string& text) {
    const std::optional<float> value = engine::decimalText<float>(text);
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 1e6f) return std::nullopt;
    return value;
}

// low and high are included. The whole text must be the number: "3x" stops before its end, "+3"
// does not parse, and a number too large for int sets the error.
std::optional<int> whole(const std::string& text, int low, int high) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// A script can name these three phases; canceled and stationary are set by the player itself, in
// letGo() and carry().
std::optional<engine::TouchPhase> phaseNamed(const std::string& name) {
    if (name == "began") return engine::TouchPhase::began;
    if (name == "moved") return engine::TouchPhase::moved;
    if (name == "ended") return engine::TouchPhase::ended;
    return std::nullopt;
}

const char* phaseName(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::began:
            return "began";
        case engine::TouchPhase::moved:
            return "moved";
        default:
            return "ended";
    }
}

// The verbs that give exact input, with the number of words after each.
struct ExactVerb {
    const char* name;
    ScriptStep::Kind kind;
    size_t args;
};
// parseScript compares args with the words given before readExact indexes them, so a count too low
// here would let readExact read past the end of the words.
constexpr ExactVerb kExactVerbs[] = {
    {"press", ScriptStep::Kind::press, 2},
    {"move", ScriptStep::Kind::move, 2},
    {"release", ScriptStep::Kind::release, 2},
    {"touch", ScriptStep::Kind::touch, 4},
    {"frames", ScriptStep::Kind::frames, 1},
    {"resize", ScriptStep::Kind::resize, 2},
    {"focus", ScriptStep::Kind::focus, 0},
    {"background", ScriptStep::Kind::background, 0},
    {"foreground", ScriptStep::Kind::foreground, 0},
};

// Reads the words of an exact-input verb into `step`; an error message, or "" when they fit.
std::string readExact(const ExactVerb& verb, const std::vector<std::string>& words,
                      ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    // words[0] is the verb, so its arguments start at 1. After an error the step may be half
    // filled, and the caller must drop it.
    step.kind = verb.kind;
    // Stores the point only when both words are numbers within range.
    const auto point = [&](size_t from) {
        auto x = coordinate(words[from]), y = coordinate(words[from + 1]);
        if (x && y) step.at = {*x, *y};
        return x && y;
    };
    switch (verb.kind) {
        case Kind::press:
        case Kind::move:
        case Kind::release:
            return point(1) ? "" : std::string(verb.name) + " needs a point: X Y in canvas units";
        case Kind::touch: {
            auto phase = phaseNamed(words[1]);
            auto id = whole(words[2], 0, 9);
            if (!phase || !id || !point(3))
                return "touch needs began, moved or ended, a finger from 0 to 9 and a point";
            step.phase = *phase;
            // count has a meaning per kind: the finger here, the number of frames for `frames`,
            // the width for `resize`. scriptLine and play() read it the same way.
            step.count = *id;
            return "";
        }
        case Kind::frames: {
            auto n = whole(words[1], 1, 1'000'000);
            if (!n) return "frames needs a count from 1 to 1000000, not '" + words[1] + "'";
            step.count = *n;
            return "";
        }
        case Kind::resize: {
            auto w = whole(words[1], 1, 16384), h = whole(words[2], 1, 16384);
            if (!w || !h) return "resize needs a width and a height from 1 to 16384 pixels";
            step.count = *w;
            step.height = *h;
            return "";
        }
        default:
            return "";
    }
}

std::string number(float value) {
    // to_string gives six decimals: 120.500000 is cut to 120.5, and 120.000000 to 120. The loop
    // asks for a dot so that the zeros of a whole number such as 100 stay.
    std::string text = std::to_string(value);
    // Canvas points come from whole or half units; trailing zeros only lengthen the record.
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        const bool dot = text.back() == '.';
        text.pop_back();
        if (dot) break;
    }
    return text;
}

}  // namespace

// Writes the words in the order parseScript reads them, so the two must change together: finger 3
// beginning at (120.5, 80) gives "touch began 3 120.5 80". Names are put in quotes to keep their
// spaces.
std::string scriptLine(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    const auto point = [&] { return number(step.at.x) + " " + number(step.at.y); };
    switch (step.kind) {
        case Kind::press:
            return "press " + point();
        case Kind::move:
            return "move " + point();
        case Kind::release:
            return "release " + point();
        case Kind::touch:
            return std::string("touch ") + phaseName(step.phase) + " " +
                   std::to_string(step.count) + " " + point();
        case Kind::frames:
            return "frames " + std::to_string(step.count);
        case Kind::resize:
            return "resize " + std::to_string(step.count) + " " + std::to_string(step.height);
        case Kind::focus:
            return "focus";
        case Kind::background:
            return "background";
        case Kind::foreground:
            return "foreground";
        case Kind::back:
            return "back";
        case Kind::key:
            // ctrl+ must come before shift+, because parseScript strips them in that order.
            return std::string("key ") + (step.ctrl ? "ctrl+" : "") + (step.shift ? "shift+" : "") +
                   std::string(engine::keyName(step.key));
        case Kind::quit:
            return "quit";
        case Kind::wait:
            return "wait " + std::to_string(step.seconds);
        case Kind::tap:
            return "tap \"" + step.target + "\"";
        case Kind::drag:
            return "drag \"" + step.target + "\" \"" + step.to + "\"";
        case Kind::screenshot:
            return "screenshot \"" + step.target + "\"";
    }
    return "";
}

// Stops at the first bad line and returns its number, counted from 1 with blank and comment lines
// included. A text without steps gives an empty list, not an error.
std::variant<std::vector<ScriptStep>, ScriptError> parseScript(const std::string& text) {
    std::vector<ScriptStep> steps;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first word: a verb would be unknown, and a
    // comment would no longer start with '#'.
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                           : text);
    std::string line;
    int number = 0;
    using Kind = ScriptStep::Kind;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto parts = words(line);
        if (!parts) return ScriptError{number, "unclosed quote"};
        // The first word may be an empty pair of quotes; index 0 of an empty string is then the
        // null character, so the test still holds.
        if (parts->empty() || (*parts)[0][0] == '#') continue;
        const std::string& verb = (*parts)[0];
        size_t args = parts->size() - 1;
        auto arg = [&](size_t i) { return (*parts)[i]; };
        ScriptStep step;
        step.line = number;
        // The count is part of each condition, so a known verb with the wrong number of words
        // falls through to the branch that lists the verbs by name. A verb added here must be
        // added there too, or a wrong count is reported as an unknown command.
        if (verb == "wait" && args == 1) {
            auto s = seconds(arg(1));
            if (!s)
                return ScriptError{
                    number, "wait needs a number of seconds from 0 to 86400, not '" + arg(1) + "'"};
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
            // arg() returns a copy, which needs a name of its own: `name` is a view and would
            // dangle on a temporary.
            const std::string word = arg(1);
            std::string_view name = word;
            // "ctrl+shift+z" loses five characters, then six, which leaves "z" with both flags
            // set.
            step.ctrl = name.starts_with("ctrl+");
            if (step.ctrl) name.remove_prefix(5);
            step.shift = name.starts_with("shift+");
            if (step.shift) name.remove_prefix(6);
            auto key = engine::keyNamed(name);
            if (!key)
                return ScriptError{number,
                                   "key needs up, down, left, right, tab, enter, space, "
                                   "backspace, delete, n, y, z or a digit, not '" +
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
            // A verb that is not handled above must have a row in kExactVerbs; its words are then
            // read by readExact.
            const ExactVerb* exact = nullptr;
            for (const ExactVerb& v : kExactVerbs)
                if (verb == v.name) exact = &v;
            if (!exact) return ScriptError{number, "unknown command '" + verb + "'"};
            if (args != exact->args)
                return ScriptError{number, "wrong number of arguments for '" + verb + "'"};
            if (std::string problem = readExact(*exact, *parts, step); !problem.empty())
                return ScriptError{number, problem};
        }
        steps.push_back(step);
    }
    return steps;
}

// A press, some moves and a release, one per frame.
struct ScriptPlayer::Gesture {
    // Each entry is a full pointer state for one frame, and next is the one to play. The gesture
    // is dropped along with its last frame, so one that is set still has a frame to give.
    std::vector<engine::InputFrame> frames;
    size_t next = 0;
};

namespace {

// A slash makes the text a path, otherwise it is a name. The search runs when the step is played,
// so the element has to exist by then, not when the script is read.
std::optional<engine::Vec2> centreOf(engine::Engine& engine, const std::string& nameOrPath) {
    engine::Object* o = nameOrPath.find('/') != std::string::npos ? engine.findPath(nameOrPath)
                                                                  : engine.find(nameOrPath);
    if (!o) return std::nullopt;
    return o->rect().canvasCentre();
}

}  // namespace

void ScriptPlayer::append(std::vector<ScriptStep> steps) {
    // Steps already played are not needed again: a driver that appends for ever stays small.
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(next_));
    // A wait that is under way is the step at next_ and so moves to index 0; waiting_ and its
    // remainder are left alone, so it carries on where it was. This must not run inside
    // beforeFrame, which holds a reference into steps_.
    next_ = 0;
    steps_.insert(steps_.end(), std::make_move_iterator(steps.begin()),
                  std::make_move_iterator(steps.end()));
}

// Completes the frame and readies the state for the next one, so it must run exactly once per
// beforeFrame.
ScriptPlayer::FrameActions ScriptPlayer::carry(FrameActions actions, engine::InputFrame& input) {
    if (!pointerSet_) {
        // A scripted run's mouse is the script's: the window system's pointer, resting over
        // the window or clicking, would make a replay differ from one machine to the next.
        input.mousePosition = pointer_;
        input.mouseHeld = held_;
        input.mouseWentDown = input.mouseWentUp = false;
    }
    // Holds for one frame: unless a step sets the pointer again, the next frame repeats its
    // position and button without a new press or release.
    pointerSet_ = false;
    // The fingers go out first and are tidied afterwards, so each phase is seen in one frame: an
    // ended finger is reported once and then dropped, and one that began turns stationary. Tidying
    // first would lose the end of a touch.
    for (const engine::Touch& finger : fingers_) input.touches.push_back(finger);
    std::erase_if(fingers_, [](const engine::Touch& f) {
        return f.phase == engine::TouchPhase::ended || f.phase == engine::TouchPhase::canceled;
    });
    for (engine::Touch& finger : fingers_) finger.phase = engine::TouchPhase::stationary;
    actions.paused = paused_;
    return actions;
}

// `seconds` is the length of this frame, which waits count down. Steps that use no time share a
// frame: two `touch began` lines for different fingers followed by `frames 1` put both fingers
// down together.
ScriptPlayer::FrameActions ScriptPlayer::beforeFrame(engine::Engine& engine, double seconds,
                                                     engine::InputFrame& input) {
    FrameActions actions;
    while (!gesture_ && next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        if (step.kind == ScriptStep::Kind::wait || step.kind == ScriptStep::Kind::frames) {
            // When this is false the wait is over and next_ has already moved on, so the following
            // step still plays in this frame.
            if (spendsThisFrame(step, seconds)) return carry(actions, input);
            continue;
        }
        // Moved on before the step is played, because some of the outcomes below return at once.
        ++next_;
        switch (play(step, engine, input, actions)) {
            case After::nextStep:
                break;
            case After::frameEnds:
                return carry(actions, input);
            case After::pause: {
                // The frame that sees the fingers canceled still runs; the next ones do not.
                FrameActions last = carry(actions, input);
                paused_ = true;
                return last;
            }
        }
    }
    // A tap or drag taken in the loop above ends it by setting gesture_, so its press goes out in
    // this same frame.
    if (gesture_) playGestureFrame(input);
    return carry(actions, input);
}

// True when the step takes this frame; false when a wait has run out. waiting_ says that the
// current step has begun and serves both kinds, as one step runs at a time.
bool ScriptPlayer::spendsThisFrame(const ScriptStep& step, double seconds) {
    if (step.kind == ScriptStep::Kind::wait) {
        if (!waiting_) {
            waiting_ = true;
            remaining_ = step.seconds;
        }
        // With frames of 0.25 s, `wait 1` takes four of them and the fifth call returns false;
        // `wait 0` takes none. The small tolerance keeps a rounding remainder from costing one
        // more frame.
        if (remaining_ > 1e-9) {
            remaining_ -= seconds;
            return true;
        }
        waiting_ = false;
        ++next_;
        return false;
    }
    if (!waiting_) {
        waiting_ = true;
        // count must be at least 1, as the parser demands: from 0 the countdown would pass below
        // zero without meeting the test.
        framesLeft_ = step.count;
    }
    // Past the step with its last frame, so that a driver adding steps as it goes (finished()
    // then holds) gives the same frames as the whole script played at once.
    if (--framesLeft_ == 0) {
        waiting_ = false;
        ++next_;
    }
    return true;
}

// Carries out one step and says what follows: go on in this frame, end it, or end it and pause.
// Pointer steps end the frame because it holds one pointer state: a press and a release together
// would leave just the release.
ScriptPlayer::After ScriptPlayer::play(const ScriptStep& step, engine::Engine& engine,
                                       engine::InputFrame& input, FrameActions& actions) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::tap:
        case Kind::drag:
            // When an element is missing no gesture starts, and the next step follows at once.
            startGesture(step, engine);
            return After::nextStep;
        case Kind::back:
            input.back = true;
            return After::frameEnds;
        case Kind::key:
            input.keys.push_back({step.key, step.shift, false, step.ctrl});
            return After::frameEnds;
        case Kind::screenshot:
            // The shot is of this frame, so the next step's press waits for the next one.
            actions.screenshots.push_back(step.target);
            return After::frameEnds;
        case Kind::quit:
            actions.quit = true;
            return After::frameEnds;
        case Kind::press:
            setPointer(input, step.at, true, true, false);
            return After::frameEnds;
        case Kind::move:
            // Keeps the button as it is, so the same verb hovers or drags.
            setPointer(input, step.at, held_, false, false);
            return After::frameEnds;
        case Kind::release:
            // A release with nothing held moves the pointer but reports no mouseWentUp. held_ is
            // passed by value, so setPointer can change it without affecting this.
            setPointer(input, step.at, false, false, held_);
            return After::frameEnds;
        case Kind::touch:
            touch(step);
            return After::nextStep;
        case Kind::resize:
            // A second resize within the same frame replaces the first.
            actions.resize = std::pair{step.count, step.height};
            return After::nextStep;
        case Kind::focus:
            // Held input is let go in the very frame that reports the lost focus.
            letGo(input);
            input.focusLost = true;
            return After::frameEnds;
        case Kind::background:
            letGo(input);
            input.focusLost = true;
            return After::pause;
        case Kind::foreground:
            // Cleared before carry() copies it, so the current frame already runs. beforeFrame
            // must go on being called during a pause, or this step would not be reached.
            paused_ = false;
            return After::nextStep;
        // beforeFrame deals with these two itself and does not pass them on.
        case Kind::wait:
        case Kind::frames:
            break;
    }
    return After::nextStep;
}

// Both ends are looked up once, at the start, so a drag does not follow an element that moves. A
// missing one gives a warning with the script line and leaves gesture_ unset.
void ScriptPlayer::startGesture(const ScriptStep& step, engine::Engine& engine) {
    auto where = [&](const std::string& target) {
        auto at = centreOf(engine, target);
        if (!at)
            engine.log().warning("script line " + std::to_string(step.line) +
                                 ": no element called " + target);
        return at;
    };
    auto from = where(step.target);
    if (step.kind == ScriptStep::Kind::tap) {
        if (!from) return;
        gesture_ = std::make_shared<Gesture>();
        // Press and release need a frame each, so a tap takes two.
        gesture_->frames.push_back(
            {.mousePosition = *from, .mouseHeld = true, .mouseWentDown = true});
        gesture_->frames.push_back({.mousePosition = *from, .mouseWentUp = true});
        return;
    }
    // Looked up before either end is tested, so two missing elements give two warnings.
    auto to = where(step.to);
    if (!from || !to) return;
    gesture_ = std::make_shared<Gesture>();
    gesture_->frames.push_back({.mousePosition = *from, .mouseHeld = true, .mouseWentDown = true});
    // A drag takes 14 frames: the press, 12 moves and the release. From x = 0 to 120 the moves
    // give 10, 20 and so on up to 120, so the pointer is already at the target before it lets go.
    constexpr int moves = 12;
    for (int i = 1; i <= moves; ++i)
        gesture_->frames.push_back(
            {.mousePosition = engine::lerp(*from, *to, float(i) / moves), .mouseHeld = true});
    gesture_->frames.push_back({.mousePosition = *to, .mouseWentUp = true});
}

// scripted refers into the gesture, so the reset must come last. It also frees beforeFrame to take
// steps again from the next frame on.
void ScriptPlayer::playGestureFrame(engine::InputFrame& input) {
    const engine::InputFrame& scripted = gesture_->frames[gesture_->next++];
    setPointer(input, scripted.mousePosition, scripted.mouseHeld, scripted.mouseWentDown,
               scripted.mouseWentUp);
    if (gesture_->next >= gesture_->frames.size()) gesture_.reset();
}

// Writes this frame's pointer and remembers position and button for carry() to repeat. The press
// and release marks are not remembered, as they belong to one frame.
void ScriptPlayer::setPointer(engine::InputFrame& input, engine::Vec2 at, bool held, bool down,
                              bool up) {
    pointer_ = at;
    held_ = held;
    pointerSet_ = true;
    input.mousePosition = at;
    input.mouseHeld = held;
    input.mouseWentDown = down;
    input.mouseWentUp = up;
}

// A held button gets its release where the pointer is. Fingers are only marked here; carry() sends
// them out as canceled once and then removes them.
void ScriptPlayer::letGo(engine::InputFrame& input) {
    if (held_) setPointer(input, pointer_, false, false, true);
    for (engine::Touch& finger : fingers_) finger.phase = engine::TouchPhase::canceled;
}

// Keeps one entry per finger: a second `began` for a finger still listed is ignored, and so is a
// move or an end for one that is not down.
void ScriptPlayer::touch(const ScriptStep& step) {
    auto same = std::find_if(fingers_.begin(), fingers_.end(),
                             [&](const engine::Touch& f) { return f.id == step.count; });
    if (step.phase == engine::TouchPhase::began) {
        if (same == fingers_.end())
            fingers_.push_back({step.count, step.at, engine::TouchPhase::began});
    } else if (same != fingers_.end() && same->phase != engine::TouchPhase::began) {
        // Not reached for a finger that began in this frame, since the engine must see the
        // beginning first. A script therefore needs a step such as `frames 1` between the
        // beginning and the end of a touch. Of several moves within a frame, the last one counts.
        same->position = step.at;
        same->phase = step.phase;
    }
}

}  // namespace app
