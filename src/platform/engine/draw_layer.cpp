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
                       const DrawList* onFrame) {
    std::vector<Rect> moving;
    wanted_.clear();
    for (size_t i = 0; i < frame.size(); ++i) {
        DrawItem& item = frame[i];
        const auto under = [&](const Rect& r) { return overlaps(r, item.extent); };
        item.layered = (item.likelyStill || item.steadyFrames >= kSteadyFrames) &&
                       moving.size() <= kMostMoving &&
                       std::none_of(moving.begin(), moving.end(), under);
        if (item.layered)
            copyItem(wanted_, item);
        else
            moving.push_back(item.extent);
    }
    if (wanted_.size() == 0) return false;
    linkAll(wanted_);
    const bool heldFits = heldBy_ == &renderer && background_ == background && canvas_ == canvas;
    // What the frame holds is nearer what the layer wants than what the layer holds: it is
    // taken as the layer at once.
    if (onFrame && !(heldFits && goesOver(held_, canvas)) && renderer.beginLayerFromFrame())
        return updateFromFrame(renderer, *onFrame, background, canvas);
    const Renderer::Layer layer = renderer.beginLayer();
    if (layer == Renderer::Layer::none) {
        for (size_t i = 0; i < frame.size(); ++i) frame[i].layered = false;
        return false;
    }
    if (layer == Renderer::Layer::blank || !heldFits) {
        // A blank layer leaves the frame as it was.
        if (onFrame && renderer.beginLayerFromFrame())
            return updateFromFrame(renderer, *onFrame, background, canvas);
        drawWhole(renderer, background, canvas);
        return true;
    }
    if (!goesOver(held_, canvas)) {
        drawWhole(renderer, background, canvas);
        return true;
    }
    drawChanges(renderer, background, canvas);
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

bool DrawLayer::updateFromFrame(Renderer& renderer, const DrawList& onFrame, Color background,
                                Vec2 canvas) {
    held_.clear();
    for (size_t i = 0; i < onFrame.size(); ++i) copyItem(held_, onFrame[i]);
    linkAll(held_);
    heldBy_ = &renderer;
    background_ = background;
    canvas_ = canvas;
    if (!goesOver(held_, canvas))
        drawWhole(renderer, background, canvas);
    else
        drawChanges(renderer, background, canvas);
    return true;
}

void DrawLayer::drawChanges(Renderer& renderer, Color background, Vec2 canvas) {
    for (size_t i = 0; i < wanted_.size(); ++i)
        if (onTop_[i]) drawItem(renderer, wanted_[i]);
    for (const Rect& area : areas_) {
        renderer.beginArea(background, canvas, area);
        for (size_t i = 0; i < wanted_.size(); ++i)
            if (overlaps(wanted_[i].extent, area)) drawItem(renderer, wanted_[i]);
    }
    renderer.endLayer();
    held_.swap(wanted_);
}

void DrawLayer::drawWhole(Renderer& renderer, Color background, Vec2 canvas) {
    renderer.begin(background, canvas);
    for (size_t i = 0; i < wanted_.size(); ++i) drawItem(renderer, wanted_[i]);
    renderer.endLayer();
    held_.swap(wanted_);
    heldBy_ = &renderer;
    background_ = background;
    canvas_ = canvas;
}

}  // namespace engine
