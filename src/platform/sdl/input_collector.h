#pragma once

#include <SDL.h>

#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace sdl {

// Turns SDL's events into one frame of input in canvas units (y up), with the keys that went
// down (arrows, Tab, Enter, Space, digits; Escape and the phone's back button are the back key).
// Mouse events that SDL makes up from touches, and touches made up from the mouse, are ignored:
// nothing counts twice.
class InputCollector {
public:
    // Where the canvas lies in the window (window units, y up from the bottom), the window's
    // height, and the canvas size in canvas units, for mapping positions.
    void setMapping(engine::Rect area, int windowHeight, engine::Vec2 canvas);
    // The whole window is the canvas.
    void setMapping(int windowWidth, int windowHeight, engine::Vec2 canvas) {
        setMapping({0, 0, static_cast<float>(windowWidth), static_cast<float>(windowHeight)},
                   windowHeight, canvas);
    }
    void handle(const SDL_Event& event);
    // Every finger is lifted as canceled (the application left the foreground).
    void cancelTouches();
    // The next frame says that the window lost the focus.
    void loseFocus() { focusLost_ = true; }
    // What happened since the last call; edges that fell within one frame are all kept. A second
    // press that came in the same frame as the end of the first comes in the next frame.
    engine::InputFrame takeFrame();
    // A canvas point in window units from the top-left corner: where input lands on it.
    engine::Vec2 toWindowUnits(engine::Vec2 canvasPoint) const;

private:
    struct Finger {
        SDL_FingerID sdlId = 0;
        int id = 0;
        engine::Vec2 position;
        engine::TouchPhase phase = engine::TouchPhase::began;
        bool endPending = false;  // lifted in the frame it went down: ends next frame
    };
    engine::Vec2 fromWindowUnits(float x, float yFromTop) const;
    engine::Vec2 fromWindow(int x, int y) const;
    engine::Vec2 fromTouch(float x, float y) const;
    Finger* finger(SDL_FingerID id);
    bool secondInFrame(const SDL_Event& event);
    int freeId() const;

    engine::Rect area_{0, 0, 1, 1};
    int windowHeight_ = 1;
    engine::Vec2 canvas_{1080, 1920};
    engine::Vec2 mouse_;
    bool held_ = false, wentDown_ = false, wentUp_ = false, back_ = false;
    bool focusLost_ = false;
    std::vector<engine::PressedKey> keys_;
    std::vector<Finger> fingers_;
    std::vector<SDL_Event> later_;  // events for the frames after this one
};

}  // namespace sdl
