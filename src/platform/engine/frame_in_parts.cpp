/*
 * Draws a frame's items over several calls, keeping in done_ copies of the items already on it.
 * Each draw() either starts afresh or continues: it measures the new items, has catchUp() redraw
 * the areas where they differ from done_, then goes on from the first item not yet done. When time
 * or budget runs out the frame is held and the next call resumes it; cutShort() sets up the same
 * state for a frame begun elsewhere.
 */
#include "platform/engine/frame_in_parts.h"

#include <algorithm>

namespace engine {
namespace {

// The list may grow and move its items: link them once it is whole.
void copyFirst(DrawList& into, const DrawList& from, size_t count) {
    into.clear();
    for (size_t i = 0; i < count; ++i) into.add() = from[i];
    for (size_t i = 0; i < into.size(); ++i) into[i].linkDraws();
}

}  // namespace

bool FrameInParts::draw(Renderer& renderer, DrawList& frame, Color background, Vec2 canvas,
                        const std::function<void(DrawItem&)>& measure) {
    // Earlier draws can be kept only for the same renderer, background and canvas.
    bool fresh =
        !drawing_ || drawnBy_ != &renderer || !(background_ == background) || !(canvas_ == canvas);
    if (fresh) restarts_ = 0;
    if (fresh) {
        start(renderer, background, canvas);
    } else {
        renderer.continueFrame(canvas);
    }
    for (size_t i = 0; i < frame.size(); ++i) measure(frame[i]);
    if (!fresh && !catchUp(renderer, frame)) {
        ++restarts_;
        start(renderer, background, canvas);
    }
    // With kMostRestarts at 2, the second failed catch-up of a frame makes the loop ignore the
    // time left; a refused draw still ends it.
    const bool rushed = restarts_ >= kMostRestarts;
    const size_t from = done_.size();
    size_t next = from;
    // The first item is tried even with no time left, so that slow frames still move forward.
    while (next < frame.size() && !renderer.drawRefused() &&
           (next == from || rushed || renderer.timeLeft())) {
        drawItem(renderer, frame[next]);
        if (renderer.drawRefused()) {
            // The item stays out of done_, so a later call draws it again; its box is marked
            // because part of it may be there already.
            spoiled_.push_back(frame[next].extent);
            break;
        }
        ++next;
    }
    if (next > from) {
        // Copied after the draws: the copies' links are made once the list is whole.
        for (size_t i = from; i < next; ++i) done_.add() = frame[i];
        for (size_t i = 0; i < done_.size(); ++i) done_[i].linkDraws();
    }
    if (next < frame.size() || renderer.drawRefused()) {
        renderer.holdFrame();
        return false;
    }
    drawing_ = false;
    return true;
}

void FrameInParts::cutShort(const Renderer& renderer, const DrawList& frame, size_t cutAt,
                            bool drawn, Color background, Vec2 canvas) {
    // Cut before its first draw, the frame may not have been cleared either (the budget had run
    // out before it began): the next one starts it anew.
    if (cutAt == 0 && !drawn) {
        drawing_ = false;
        return;
    }
    copyFirst(done_, frame, cutAt);
    spoiled_.clear();
    if (!drawn) spoiled_.push_back(frame[cutAt].extent);
    drawing_ = true;
    restarts_ = 0;
    drawnBy_ = &renderer;
    background_ = background;
    canvas_ = canvas;
}

void FrameInParts::start(Renderer& renderer, Color background, Vec2 canvas) {
    renderer.begin(background, canvas);
    done_.clear();
    spoiled_.clear();
    drawing_ = true;
    drawnBy_ = &renderer;
    background_ = background;
    canvas_ = canvas;
}

bool FrameInParts::catchUp(Renderer& renderer, const DrawList& frame) {
    // Items beyond done_ are not drawn yet, so their changes need no repair; when the frame has
    // become shorter, upTo_ is shorter too.
    copyFirst(upTo_, frame, std::min(done_.size(), frame.size()));
    // Every item is measured already.
    Damage damage = damageBetween(done_, upTo_, canvas_, [](DrawItem&) {});
    if (damage.wholeFrame) return false;
    if (!spoiled_.empty()) {
        damage.areas.insert(damage.areas.end(), spoiled_.begin(), spoiled_.end());
        mergeAreas(damage.areas);
        holdUncut(damage.areas, upTo_);
    }
    if (!damage.areas.empty() && windowCoverChanged(done_, upTo_)) return false;
    for (const Rect& area : damage.areas) {
        renderer.beginArea(background_, canvas_, area);
        // Going through the list in order keeps overlapping items stacked as before.
        for (size_t i = 0; i < upTo_.size(); ++i)
            if (overlaps(upTo_[i].extent, area)) drawItem(renderer, upTo_[i]);
    }
    if (!damage.areas.empty()) renderer.continueFrame(canvas_);
    spoiled_.clear();
    // The refusal may have struck in any of the areas, so they are all marked for redrawing.
    if (renderer.drawRefused()) spoiled_ = damage.areas;
    done_.swap(upTo_);
    return true;
}

}  // namespace engine
