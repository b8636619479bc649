#include "platform/engine/draw_layer.h"

#include <algorithm>

namespace engine {
namespace {

void drawItem(Renderer& renderer, const DrawItem& item) {
    if (item.kind == DrawItem::Kind::image)
        renderer.image(item.image);
    else
        renderer.text(item.text);
}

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
    const Renderer::Layer layer = renderer.beginLayer();
    if (layer == Renderer::Layer::none) {
        for (size_t i = 0; i < frame.size(); ++i) frame[i].layered = false;
        return false;
    }
    if (layer == Renderer::Layer::blank || heldBy_ != &renderer || !(background_ == background) ||
        !(canvas_ == canvas)) {
        if (!onFrame || !renderer.layerFromFrame()) {
            drawWhole(renderer, background, canvas);
            return true;
        }
        held_.clear();
        for (size_t i = 0; i < onFrame->size(); ++i) copyItem(held_, (*onFrame)[i]);
        linkAll(held_);
        heldBy_ = &renderer;
        background_ = background;
        canvas_ = canvas;
    }
    // A draw new to the layer that no later one reaches into goes over what the layer holds;
    // the rest is drawn again where it changed.
    ItemFinder held(held_);
    std::vector<bool> onTop(wanted_.size(), false);
    std::vector<Rect> later;
    for (size_t i = wanted_.size(); i-- > 0;) {
        const DrawItem& item = wanted_[i];
        onTop[i] = held.find(0, item) < 0 && std::none_of(later.begin(), later.end(), [&](auto& r) {
                       return overlaps(r, item.extent);
                   });
        later.push_back(item.extent);
    }
    under_.clear();
    for (size_t i = 0; i < wanted_.size(); ++i)
        if (!onTop[i]) copyItem(under_, wanted_[i]);
    linkAll(under_);
    Damage damage = damageBetween(held_, under_, canvas, [](DrawItem&) {});
    holdUncut(damage.areas, wanted_);
    mergeAreas(damage.areas);
    if (damage.wholeFrame || (!damage.areas.empty() && windowCoverChanged(held_, wanted_))) {
        drawWhole(renderer, background, canvas);
        return true;
    }
    for (size_t i = 0; i < wanted_.size(); ++i)
        if (onTop[i]) drawItem(renderer, wanted_[i]);
    for (const Rect& area : damage.areas) {
        renderer.beginArea(background, canvas, area);
        for (size_t i = 0; i < wanted_.size(); ++i)
            if (overlaps(wanted_[i].extent, area)) drawItem(renderer, wanted_[i]);
    }
    renderer.endLayer();
    held_.swap(wanted_);
    return true;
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
