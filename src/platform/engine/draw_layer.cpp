#include "platform/engine/draw_layer.h"

#include <algorithm>

namespace engine {
namespace {

// The list may grow and move its items: link them once it is whole.
void copyItem(DrawList& into, const DrawItem& item) {
    into.add() = item;
}

void linkAll(DrawList& list) {
    for (size_t i = 0; i < list.size(); ++i) list[i].linkDraws();
}

}  // namespace

bool DrawLayer::update(Renderer& renderer, DrawList& frame, Color background, Vec2 canvas,
                       const DrawList* onFrame, bool newScreen) {
    std::vector<Rect> moving;
    wanted_.clear();
    for (size_t i = 0; i < frame.size(); ++i) {
        DrawItem& item = frame[i];
        const bool steady = item.likelyStill || item.steadyFrames >= kSteadyFrames;
        // Only where their pixels meet does the order of two draws matter; what shows nothing
        // meets nothing.
        const auto under = [&](const Rect& r) { return overlaps(r, item.reach); };
        item.layered =
            steady && (!item.shows() || (moving.size() <= kMostMoving &&
                                         std::none_of(moving.begin(), moving.end(), under)));
        if (item.layered)
            copyItem(wanted_, item);
        else if (item.shows())
            moving.push_back(item.reach);
    }
    deferred_ = false;
    if (wanted_.size() == 0) return false;
    linkAll(wanted_);
    const bool heldFits = heldBy_ == &renderer && background_ == background && canvas_ == canvas;
    if (!(heldFits && goesOver(held_, canvas))) {
        // What the frame holds may be nearer what the layer wants than what the layer holds.
        if (onFrame && fromFrame(renderer, *onFrame, background, canvas)) return true;
        if (goesOver(frame, canvas) && deferWhole(frame)) return false;
        if (newScreen || renderer.beginLayer() == Renderer::Layer::none) return unlayer(frame);
        drawWhole(renderer, background, canvas);
        return true;
    }
    const Renderer::Layer layer = renderer.beginLayer();
    if (layer == Renderer::Layer::none) return unlayer(frame);
    if (layer == Renderer::Layer::blank) {
        // A blank layer leaves the frame as it was.
        if (onFrame && fromFrame(renderer, *onFrame, background, canvas)) return true;
        if (newScreen || (!wholeDeferred_ && goesOver(frame, canvas))) {
            renderer.endLayer();
            if (newScreen) return unlayer(frame);
            deferWhole(frame);
            return false;
        }
        drawWhole(renderer, background, canvas);
        return true;
    }
    wholeDeferred_ = false;
    drawChanges(renderer, background, canvas);
    return true;
}

bool DrawLayer::unlayer(DrawList& frame) {
    for (size_t i = 0; i < frame.size(); ++i) frame[i].layered = false;
    return false;
}

bool DrawLayer::deferWhole(DrawList& frame) {
    // Deferred once, and only where the frame drawn whole is near what the layer wants (what
    // moves over it covers little): the layer then starts from it.
    if (std::exchange(wholeDeferred_, true)) return false;
    deferred_ = true;
    unlayer(frame);
    return true;
}

bool DrawLayer::goesOver(const DrawList& held, Vec2 canvas) {
    // A draw new to the layer that no later one reaches into goes over what the layer holds;
    // the rest is drawn again where it changed.
    ItemFinder finder(held);
    onTop_.assign(wanted_.size(), false);
    std::vector<Rect> later;
    for (size_t i = wanted_.size(); i-- > 0;) {
        const DrawItem& item = wanted_[i];
        onTop_[i] = finder.find(0, item) < 0 &&
                    std::none_of(later.begin(), later.end(),
                                 [&](auto& r) { return overlaps(r, item.extent); });
        later.push_back(item.extent);
    }
    under_.clear();
    for (size_t i = 0; i < wanted_.size(); ++i)
        if (!onTop_[i]) copyItem(under_, wanted_[i]);
    linkAll(under_);
    Damage damage = damageBetween(held, under_, canvas, [](DrawItem&) {});
    holdUncut(damage.areas, wanted_);
    mergeAreas(damage.areas);
    areas_ = std::move(damage.areas);
    return !damage.wholeFrame && (areas_.empty() || !windowCoverChanged(held, wanted_));
}

bool DrawLayer::fromFrame(Renderer& renderer, const DrawList& onFrame, Color background,
                          Vec2 canvas) {
    if (!goesOver(onFrame, canvas)) {
        // What was drawn moved on from what the layer wants: a whole draw left for later
        // may be left again, for the next frame to start from.
        wholeDeferred_ = false;
        return false;
    }
    if (!renderer.beginLayerFromFrame()) return false;
    wholeDeferred_ = false;
    heldBy_ = &renderer;
    background_ = background;
    canvas_ = canvas;
    drawChanges(renderer, background, canvas);
    return true;
}

void DrawLayer::drawChanges(Renderer& renderer, Color background, Vec2 canvas) {
    for (size_t i = 0; i < wanted_.size(); ++i)
        if (onTop_[i]) drawItem(renderer, wanted_[i]);
    for (const Rect& area : areas_) {
        const long covered = coversArea(wanted_, area);
        if (covered >= 0)
            renderer.beginCoveredArea(background, canvas, area);
        else
            renderer.beginArea(background, canvas, area);
        for (size_t i = covered < 0 ? 0 : static_cast<size_t>(covered); i < wanted_.size(); ++i)
            if (overlaps(wanted_[i].extent, area)) drawItem(renderer, wanted_[i]);
    }
    renderer.endLayer();
    held_.swap(wanted_);
}

void DrawLayer::drawWhole(Renderer& renderer, Color background, Vec2 canvas) {
    wholeDeferred_ = false;
    renderer.begin(background, canvas);
    for (size_t i = 0; i < wanted_.size(); ++i) drawItem(renderer, wanted_[i]);
    renderer.endLayer();
    held_.swap(wanted_);
    heldBy_ = &renderer;
    background_ = background;
    canvas_ = canvas;
}

}  // namespace engine
