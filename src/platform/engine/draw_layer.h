#pragma once

#include "platform/engine/draw_list.h"
#include "platform/engine/renderer.h"

namespace engine {

// The draws that have stayed as they are for a few frames, kept by the renderer in a layer
// (Renderer::beginLayer()): a whole frame is then that layer and the draws that move over it.
// A draw stays out of the layer while anything that moves lies under it, so the frame shows
// exactly what drawing it item by item shows.
class DrawLayer {
public:
    // Frames a draw stays unchanged before it goes into the layer: one that changes every few
    // frames stays out, as redrawing the layer for it costs more than drawing it. One likely to
    // stay still (DrawItem::likelyStill) goes in at once. New draws wait as well: a layer costs
    // a frame's worth of memory, and a screen that is shown and then left alone needs none.
    static constexpr int kSteadyFrames = 3;
    // With more moving draws than this, the draws above them are not worth sorting out.
    static constexpr size_t kMostMoving = 256;

    // Marks the items of `frame` (measured, their steady frames counted) that the layer holds
    // and brings the renderer's layer up to date; false when the frame has no use for one.
    // `onFrame`: what the renderer's frame holds (begun with Renderer::beginOver()), which a
    // new layer starts from rather than drawing all it holds. `newScreen`: most of `frame`
    // has just appeared; rather than a layer drawn whole for the few draws it shares with the
    // screen before (a banner), it is drawn item by item, and the next frame takes the layer
    // from it.
    bool update(Renderer& renderer, DrawList& frame, Color background, Vec2 canvas,
                const DrawList* onFrame = nullptr, bool newScreen = false);
    // Whether the last update() found the layer to be drawn whole and left it for now: a
    // whole layer drawn in one frame is a frame too long, so the frame is drawn as a new
    // screen is (over frames when it takes long), and the next update starts the layer from
    // it. Left again only where the frame drawn moved on from what the layer wants (it changed
    // while it was drawn), so that a layer the renderer cannot start from the frame is drawn.
    bool deferredWhole() const { return deferred_; }

private:
    void drawWhole(Renderer& renderer, Color background, Vec2 canvas);
    // Whether the wanted draws go over `held` as a few changed boxes (areas_, with the draws
    // that go on top, onTop_), rather than the whole layer drawn again.
    bool goesOver(const DrawList& held, Vec2 canvas);
    // The layer begun as what the frame holds, `onFrame`, brought up to date; false when
    // that would draw it whole, or the renderer cannot.
    bool fromFrame(Renderer& renderer, const DrawList& onFrame, Color background, Vec2 canvas);
    // No item of `frame` in the layer this frame; false.
    bool unlayer(DrawList& frame);
    // Whether the whole draw is left for later (see deferredWhole()).
    bool deferWhole(DrawList& frame);
    // Draws what goesOver() found and ends the layer.
    void drawChanges(Renderer& renderer, Color background, Vec2 canvas);

    DrawList held_;  // what the layer shows, as drawn there
    DrawList wanted_, under_;
    std::vector<Rect> areas_;
    std::vector<bool> onTop_;
    bool deferred_ = false, wholeDeferred_ = false;
    const Renderer* heldBy_ = nullptr;
    Color background_;
    Vec2 canvas_;
};

}  // namespace engine
