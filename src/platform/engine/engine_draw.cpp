// Drawing and hit testing: both walk the tree in the same order, so the element drawn on
// top is the one a tap reaches.
#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace engine {

namespace {

// A plain colour whose sides lie on the column's goes on to the canvas's sides.
void reachCanvasSides(ImageDraw& d, const Rect& column, float canvasWidth) {
    const Affine& m = d.transform;
    if (m.b != 0 || m.c != 0 || m.a <= 0) return;
    constexpr float kNear = 0.5f;
    float left = d.rect.x, right = d.rect.x + d.rect.width;
    if (m.apply({left, 0}).x <= column.x + kNear) left = -m.tx / m.a;
    if (m.apply({right, 0}).x >= column.x + column.width - kNear)
        right = (canvasWidth - m.tx) / m.a;
    d.rect.x = left;
    d.rect.width = right - left;
}

}  // namespace

std::vector<Object*> Engine::rootsInDrawOrder() const {
    std::vector<Object*> order;
    for (auto& r : roots_) order.push_back(r.get());
    std::stable_sort(order.begin(), order.end(),
                     [](Object* a, Object* b) { return a->sortOrder_ < b->sortOrder_; });
    return order;
}

void Engine::collectDraws(DrawList& list) const {
    list.clear();
    // Each element's map, and the same without scales (see ImageDraw::unscaled).
    struct Maps {
        Affine scaled, unscaled;
        bool anyScale = false;
    };
    std::function<void(Object&, const Maps&, float)> walk = [&](Object& o, const Maps& parent,
                                                                float alpha) {
        if (!o.active_) return;
        const Vec3& s = o.rect().scale;
        Maps maps;
        maps.scaled = parent.scaled * o.rect().localToParent();
        maps.anyScale = parent.anyScale || s.x != 1 || s.y != 1;
        maps.unscaled =
            maps.anyScale ? parent.unscaled * o.rect().localToParentUnscaled() : maps.scaled;
        const Affine& m = maps.scaled;
        if (auto* group = o.getComponent<OpacityGroup>(); group && group->enabled())
            alpha *= group->alpha;
        if (alpha > 0) {
            Rect r = o.rect().rect();
            auto* outline = o.getComponent<Outline>();
            if (outline && !outline->enabled()) outline = nullptr;
            auto look = [&](DrawItem& item) {
                item.outlined = outline != nullptr;
                if (outline) item.outline = {outline->effectColor, outline->effectDistance};
                item.measured = false;
            };
            // A draw with no alpha shows nothing: left out, its box would keep what lies over
            // it out of the layer while anything under it moves.
            if (auto* image = o.getComponent<Image>();
                image && image->enabled() && image->color.a * alpha > 0) {
                Color c = image->color;
                c.a *= alpha;
                if (auto* button = o.getComponent<Button>(); button && button->pressed()) {
                    c.r *= button->pressedShade;
                    c.g *= button->pressedShade;
                    c.b *= button->pressedShade;
                }
                DrawItem& item = list.add();
                item.kind = DrawItem::Kind::image;
                item.id = image;
                item.picture = image->picture;
                look(item);
                item.image.transform = m;
                item.image.rect = r;
                item.image.color = c;
                item.image.sliceBorder = image->sliceBorder;
                item.image.sliceScale = image->sliceScale;
                item.image.preserveAspect = image->preserveAspect;
                item.image.coversWindow = image->coversWindow;
                item.image.unscaled = maps.unscaled;
                item.image.scaled = maps.anyScale;
                if (image->coversWindow && !image->picture)
                    reachCanvasSides(item.image, column(), canvas_.x);
            }
            if (auto* text = o.getComponent<Text>();
                text && text->enabled() && !text->text.empty() && text->color.a * alpha > 0) {
                Color c = text->color;
                c.a *= alpha;
                DrawItem& item = list.add();
                item.kind = DrawItem::Kind::text;
                item.id = text;
                look(item);
                item.label.text = text->text;
                item.label.fontSize = text->fontSize;
                item.label.alignment = text->alignment;
                item.label.bold = text->bold;
                item.label.wrap = text->wrap;
                item.label.shrinkToFit = text->shrinkToFit;
                item.label.minFontSize = text->minFontSize;
                item.label.lineSpacing = text->lineSpacing;
                item.text.transform = m;
                item.text.rect = r;
                item.text.color = c;
            }
        }
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i], maps, alpha);
    };
    for (Object* root : rootsInDrawOrder()) walk(*root, Maps{}, 1);
    for (size_t i = 0; i < list.size(); ++i) list[i].linkDraws();
}

namespace {

// A new screen, or a frame drawn whole rather than its layer, just drawn: drawn whole again it
// would take as long, so what stays as it is goes into the layer at once.
void likelyToStay(DrawList& list) {
    for (size_t i = 0; i < list.size(); ++i) list[i].likelyStill = true;
}

// Whether most of `after` was not in `before`: a screen that has just appeared.
bool mostlyNew(const DrawList& before, const DrawList& after) {
    ItemFinder finder(before);
    size_t fresh = 0;
    for (size_t i = 0; i < after.size(); ++i) fresh += finder.find(i, after[i]) < 0;
    return 2 * fresh > after.size();
}

void measure(Renderer& renderer, DrawItem& item) {
    const bool image = item.kind == DrawItem::Kind::image;
    item.extent = image ? renderer.extent(item.image) : renderer.extent(item.text);
    item.reach = image ? renderer.reach(item.image) : renderer.reach(item.text);
    item.opaque = image ? renderer.opaqueBox(item.image) : Rect{};
    item.cutsExactly = image ? renderer.cutsExactly(item.image) : renderer.cutsExactly(item.text);
    item.inPassing = image && renderer.inPassing(item.image);
    item.measured = true;
}

}  // namespace

void Engine::draw(Renderer& renderer) {
    collectDraws(nextDraws_);
    countSteadyFrames(drawn_, nextDraws_, DrawLayer::kSteadyFrames);
    drawAll(renderer);
}

void Engine::drawFrame(Renderer& renderer) {
    drewLastFrame_ = drawChanges(renderer);
    frameHeld_ = drewLastFrame_ && !renderer.frameComplete();
    if (frameHeld_) {
        // What the renderer kept of it is not what the screen shows.
        drewLastFrame_ = false;
        redrawAll_ = true;
    }
}

void Engine::drawHeldFrame(Renderer& renderer) {
    if (frameHeld_) drawFrame(renderer);
}

void Engine::drawAll(Renderer& renderer) {
    const bool afterHeld = frameHeld_;
    if (frameHeld_) {
        // The frame before ran out of time to prepare: this one prepares what is still
        // missing before it draws, and draws nothing if that too runs out.
        renderer.beginPreparing(canvas_);
        for (size_t i = 0; i < nextDraws_.size(); ++i) drawItem(renderer, nextDraws_[i]);
        if (!renderer.endPreparing()) {
            renderer.end();
            keepDrawn(renderer);
            return;
        }
    }
    const bool keeps = renderer.keepsFrame();
    if (keeps && (afterHeld || inParts_.drawing())) {
        // A screen that was prepared over held frames is drawn item by item, over held frames
        // as long as that takes: a layer costs a frame's memory, and a screen shown and then
        // left alone needs none.
        if (inParts_.draw(renderer, nextDraws_, camera_.backgroundColor, canvas_,
                          [&](DrawItem& item) { measure(renderer, item); }))
            likelyToStay(nextDraws_);
        renderer.end();
        keepDrawn(renderer);
        return;
    }
    inParts_.stop();
    // A layer made anew starts as a copy of the frame on screen.
    const bool over = keeps && frameShowsDrawn_ && drawnWith_ == &renderer &&
                      drawnBackground_ == camera_.backgroundColor && drawnCanvas_ == canvas_;
    if (over)
        renderer.beginOver(camera_.backgroundColor, canvas_);
    else
        renderer.begin(camera_.backgroundColor, canvas_);
    if (keeps)
        for (size_t i = 0; i < nextDraws_.size(); ++i) measure(renderer, nextDraws_[i]);
    const bool fresh = keeps && mostlyNew(drawn_, nextDraws_);
    const bool layered = keeps && layer_.update(renderer, nextDraws_, camera_.backgroundColor,
                                                canvas_, over ? &drawn_ : nullptr, fresh);
    if (layered)
        renderer.drawLayer();
    else if (over)
        renderer.begin(camera_.backgroundColor, canvas_);
    // A screen that has just appeared, or a layer left to be drawn whole, is drawn over as
    // many frames as that takes.
    const bool inParts = keeps && !layered;
    const bool timed = inParts && (fresh || layer_.deferredWhole());
    for (size_t i = 0; i < nextDraws_.size(); ++i) {
        if (layered && nextDraws_[i].layered) continue;
        drawItem(renderer, nextDraws_[i]);
        // Out of budget: what is drawn stays, and the next frame goes on from there.
        if (inParts && renderer.drawRefused()) {
            inParts_.cutShort(renderer, nextDraws_, i, false, camera_.backgroundColor, canvas_);
            break;
        }
        if (timed && i + 1 < nextDraws_.size() && !renderer.timeLeft()) {
            inParts_.cutShort(renderer, nextDraws_, i + 1, true, camera_.backgroundColor, canvas_);
            renderer.holdFrame();
            break;
        }
    }
    const bool drawnWhole = !inParts_.drawing() && !renderer.drawRefused();
    if ((fresh || timed) && drawnWhole) likelyToStay(nextDraws_);
    renderer.end();
    keepDrawn(renderer);
}

void Engine::keepDrawn(Renderer& renderer) {
    drawn_.swap(nextDraws_);
    frameShowsDrawn_ = renderer.frameComplete();
    drawnWith_ = &renderer;
    drawnBackground_ = camera_.backgroundColor;
    drawnCanvas_ = canvas_;
    redrawAll_ = false;
}

bool Engine::drawChanges(Renderer& renderer) {
    collectDraws(nextDraws_);
    countSteadyFrames(drawn_, nextDraws_, DrawLayer::kSteadyFrames);
    const bool whole = redrawAll_ || drawnWith_ != &renderer ||
                       !(drawnBackground_ == camera_.backgroundColor) || !(drawnCanvas_ == canvas_);
    if (whole || (!renderer.keepsFrame() && !sameDraws(drawn_, nextDraws_))) {
        drawAll(renderer);
        return true;
    }
    if (!renderer.keepsFrame()) {
        drawn_.swap(nextDraws_);
        renderer.frameSkipped();
        return false;
    }
    Damage damage = damageBetween(drawn_, nextDraws_, canvas_,
                                  [&](DrawItem& item) { measure(renderer, item); });
    if (damage.wholeFrame || (!damage.areas.empty() && windowCoverChanged(drawn_, nextDraws_))) {
        drawAll(renderer);
        return true;
    }
    if (damage.areas.empty()) {
        // Nothing moved: the frame on screen is this frame.
        drawn_.swap(nextDraws_);
        renderer.frameSkipped();
        return false;
    }
    for (const Rect& area : damage.areas) {
        const long covered = coversArea(nextDraws_, area);
        if (covered >= 0)
            renderer.beginCoveredArea(camera_.backgroundColor, canvas_, area);
        else
            renderer.beginArea(camera_.backgroundColor, canvas_, area);
        for (size_t i = covered < 0 ? 0 : static_cast<size_t>(covered); i < nextDraws_.size(); ++i)
            if (overlaps(nextDraws_[i].extent, area)) drawItem(renderer, nextDraws_[i]);
    }
    renderer.end();
    keepDrawn(renderer);
    return true;
}

Object* Engine::topmostTargetAt(Vec2 p) const {
    Object* hit = nullptr;
    std::function<void(Object&, const Affine&)> walk = [&](Object& o, const Affine& parent) {
        if (!o.active_) return;
        if (auto* group = o.getComponent<OpacityGroup>();
            group && group->enabled() && !group->blocksRaycasts)
            return;
        Affine m = parent * o.rect().localToParent();
        bool target = false;
        if (auto* image = o.getComponent<Image>();
            image && image->enabled() && image->raycastTarget)
            target = true;
        if (auto* text = o.getComponent<Text>(); text && text->enabled() && text->raycastTarget)
            target = true;
        if (target && std::fabs(m.determinant()) > 1e-9f &&
            o.rect().rect().contains(m.inverse().apply(p)))
            hit = &o;
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i], m);
    };
    for (Object* root : rootsInDrawOrder()) walk(*root, Affine{});
    return hit;
}

}  // namespace engine
