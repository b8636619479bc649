/*
 * Gathers SDL events between frames into edge flags, held state, a key list and a finger list, and
 * hands them out as one frame of input. handle() sorts each event into that state, or, once one
 * event has to wait, queues it and those after it in later_. takeFrame() copies the state out,
 * clears the edges, moves the fingers on to their next phase and only then replays the queue,
 * which becomes the start of the next frame. Positions are converted as events are handled, so a
 * new mapping applies only to events handled after setMapping().
 */
#include "platform/sdl/input_collector.h"

#include <algorithm>
#include <optional>

namespace sdl {
namespace {

using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

// SDL numbers the keypad digits 1 to 9 and then 0, so the range covers only 1 to 9 (SDLK_KP_7
// gives 7 - 1 + 1 = 7) and 0 has its own case. Keys with no match give nullopt, and handle() drops
// them.
std::optional<Key> keyOf(SDL_Keycode sym) {
    if (sym >= SDLK_0 && sym <= SDLK_9) return engine::digitKey(sym - SDLK_0);
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return engine::digitKey(sym - SDLK_KP_1 + 1);
    switch (sym) {
        case SDLK_KP_0:
            return Key::digit0;
        case SDLK_UP:
            return Key::up;
        case SDLK_DOWN:
            return Key::down;
        case SDLK_LEFT:
            return Key::left;
        case SDLK_RIGHT:
            return Key::right;
        case SDLK_TAB:
            return Key::tab;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return Key::enter;
        case SDLK_SPACE:
            return Key::space;
        case SDLK_BACKSPACE:
            return Key::backspace;
        case SDLK_DELETE:
        case SDLK_KP_PERIOD:
            return Key::del;
        case SDLK_n:
            return Key::n;
        case SDLK_y:
            return Key::y;
        case SDLK_z:
            return Key::z;
        default:
            return std::nullopt;
    }
}

}  // namespace

void InputCollector::setMapping(engine::Rect area, int windowHeight, Vec2 canvas) {
    area_ = area;
    // The sizes are kept at 1 or more because fromWindowUnits() divides by them. The canvas size
    // is stored as given and toWindowUnits() divides by it, so it must not be zero.
    area_.width = std::max(1.0f, area.width);
    area_.height = std::max(1.0f, area.height);
    windowHeight_ = std::max(1, windowHeight);
    canvas_ = canvas;
}

// Flips y to count from the bottom, then scales from the area to the canvas. With a window 1000
// high, an area at x 100 of 800 by 1000 and a 1080 by 1920 canvas, (500, 250) gives (400 * 1080 /
// 800, 750 * 1920 / 1000) = (540, 1440). Points outside the area are not clamped.
Vec2 InputCollector::fromWindowUnits(float x, float yFromTop) const {
    float up = static_cast<float>(windowHeight_) - yFromTop;
    return {(x - area_.x) * canvas_.x / area_.width, (up - area_.y) * canvas_.y / area_.height};
}

Vec2 InputCollector::toWindowUnits(Vec2 canvasPoint) const {
    const float up = area_.y + canvasPoint.y * area_.height / canvas_.y;
    return {area_.x + canvasPoint.x * area_.width / canvas_.x,
            static_cast<float>(windowHeight_) - up};
}

Vec2 InputCollector::fromWindow(int x, int y) const {
    return fromWindowUnits(static_cast<float>(x), static_cast<float>(y));
}

// Touches come as fractions of the whole window.
Vec2 InputCollector::fromTouch(float x, float y) const {
    // The width is worked out from the area, taking the margins left and right of it as equal: x
    // 100 and width 800 give 1000.
    float windowWidth = area_.width + 2 * area_.x;
    return fromWindowUnits(x * windowWidth, y * static_cast<float>(windowHeight_));
}

// The pointer goes into fingers_, so it holds only until a finger is added or erased.
InputCollector::Finger* InputCollector::finger(SDL_FingerID id) {
    for (auto& f : fingers_)
        if (f.sdlId == id) return &f;
    return nullptr;
}

// The smallest number no listed finger has: with 0 and 2 taken it is 1. A number comes free once
// takeFrame() has reported its finger's end and erased it.
int InputCollector::freeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.id == id; }))
            return id;
}

// Only a press by the same button or the same SDL finger counts as a second one; another finger
// going down is taken at once.
bool InputCollector::secondInFrame(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            return e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                   wentUp_;
        case SDL_FINGERDOWN: {
            const Finger* f = finger(e.tfinger.fingerId);
            return e.tfinger.touchId != SDL_MOUSE_TOUCHID && f &&
                   (f->endPending || f->phase == TouchPhase::ended);
        }
        default:
            return false;
    }
}

void InputCollector::handle(const SDL_Event& e) {
    // A press after one that ended within the same frame would be lost: it and everything after
    // it wait for the next frame, in order.
    if (!later_.empty() || secondInFrame(e)) {
        later_.push_back(e);
        return;
    }
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            mouse_ = fromWindow(e.motion.x, e.motion.y);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouse_ = fromWindow(e.button.x, e.button.y);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A press and release within one frame leave held_ false but both edges set, so a
            // quick click still shows.
            held_ = down;
            (down ? wentDown_ : wentUp_) = true;
            return;
        }
        case SDL_FINGERDOWN: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger(e.tfinger.fingerId)) return;
            Finger f;
            f.sdlId = e.tfinger.fingerId;
            f.id = freeId();
            f.position = fromTouch(e.tfinger.x, e.tfinger.y);
            fingers_.push_back(f);
            return;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            Finger* f = finger(e.tfinger.fingerId);
            if (!f || f->endPending) return;
            f->position = fromTouch(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERUP) {
                // A finger has one phase per frame, so one lifted before its start was reported
                // stays `began` now and ends in the next frame. Moves before that report change
                // only its position.
                if (f->phase == TouchPhase::began)
                    f->endPending = true;
                else
                    f->phase = TouchPhase::ended;
            } else if (f->phase != TouchPhase::began) {
                f->phase = TouchPhase::moved;
            }
            return;
        }
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                // Holding the back key counts once, while other keys pass their repeats on, marked
                // as such.
                if (!e.key.repeat) back_ = true;
            } else if (auto key = keyOf(e.key.keysym.sym)) {
                keys_.push_back({*key, (e.key.keysym.mod & KMOD_SHIFT) != 0, e.key.repeat != 0,
                                 (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0});
            }
            return;
        default:
            return;
    }
}

void InputCollector::cancelTouches() {
    // Waiting touch events go too, or takeFrame() would replay them and put a finger down again
    // after the cancel. Mouse and key events keep their place in the queue.
    std::erase_if(later_, [](const SDL_Event& e) {
        return e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP;
    });
    for (auto& f : fingers_) {
        f.phase = TouchPhase::canceled;
        f.endPending = false;
    }
}

engine::InputFrame InputCollector::takeFrame() {
    engine::InputFrame frame;
    frame.mousePosition = mouse_;
    frame.mouseHeld = held_;
    frame.mouseWentDown = wentDown_;
    frame.mouseWentUp = wentUp_;
    frame.back = back_;
    frame.focusLost = focusLost_;
    frame.keys = std::move(keys_);
    keys_.clear();
    wentDown_ = wentUp_ = back_ = focusLost_ = false;
    for (const auto& f : fingers_) frame.touches.push_back({f.id, f.position, f.phase});
    // Erased only after being copied into the frame, so an end or a cancel is reported once.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.phase == TouchPhase::ended || f.phase == TouchPhase::canceled;
    });
    for (auto& f : fingers_) {
        f.phase = f.endPending ? TouchPhase::ended : TouchPhase::stationary;
        f.endPending = false;
    }
    std::vector<SDL_Event> waiting;
    // Emptied before the replay, since handle() queues everything while later_ holds anything. A
    // replayed event may have to wait again: three clicks within one frame come out over three
    // frames.
    waiting.swap(later_);
    for (const SDL_Event& e : waiting) handle(e);
    return frame;
}

}  // namespace sdl
