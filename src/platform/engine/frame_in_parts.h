#pragma once

#include <functional>
#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/engine/renderer.h"

namespace engine {

// A whole frame drawn item by item over several frames, as far as the renderer's time for a
// frame goes (Renderer::timeLeft()): those frames are held back (Renderer::holdFrame()), the
// window showing the frame before, and the frame is shown once all of it is drawn. What changed
// meanwhile is drawn again where it changed, so that the frame shown is the last frame's draws
// drawn item by item.
class FrameInParts {
public:
    // After this many fresh starts (what is drawn changed nearly everywhere) the rest of a frame
    // is drawn at once, so that a screen that changes all over still shows.
    static constexpr int kMostRestarts = 2;

    // Goes on with the frame (or starts it) with `frame`'s items, measured once the renderer's
    // frame is begun; true once all of them are on it.
    bool draw(Renderer& renderer, DrawList& frame, Color background, Vec2 canvas,
              const std::function<void(DrawItem&)>& measure);
    // A whole frame begun as usual stopped before `frame[cutAt]`, which was cut short unless
    // `drawn`: the next one goes on from there.
    void cutShort(const Renderer& renderer, const DrawList& frame, size_t cutAt, bool drawn,
                  Color background, Vec2 canvas);
    // Whether a frame is partly drawn.
    bool drawing() const { return drawing_; }
    // Forgets what it drew: the renderer's frame was drawn over.
    void stop() { drawing_ = false; }

private:
    void start(Renderer& renderer, Color background, Vec2 canvas);
    // Draws again, where `frame` changed from what is drawn, its items up to as many as are
    // drawn; false when only starting afresh does.
    bool catchUp(Renderer& renderer, const DrawList& frame);

    DrawList done_;  // what is on the frame, as drawn there
    DrawList upTo_;
    // Boxes where an item's draw was cut short (it ran out of budget): drawn again first.
    std::vector<Rect> spoiled_;
    bool drawing_ = false;
    int restarts_ = 0;
    const Renderer* drawnBy_ = nullptr;
    Color background_;
    Vec2 canvas_;
};

}  // namespace engine
