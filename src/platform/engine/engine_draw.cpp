// Drawing and hit testing: both walk the tree in the same order, so the element drawn on
// top is the one a tap reaches.
#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace engine {

std::vector<Object*> Engine::rootsInDrawOrder() const {
    std::vector<Object*> order;
    for (auto& r : roots_) order.push_back(r.get());
    std::stable_sort(order.begin(), order.end(),
                     [](Object* a, Object* b) { return a->sortOrder_ < b->sortOrder_; });
    return order;
}

void Engine::draw(Renderer& renderer) {
    renderer.begin(camera_.backgroundColor, canvas_);
    std::function<void(Object&, const Affine&, float)> walk = [&](Object& o, const Affine& parent,
                                                                  float alpha) {
        if (!o.active_) return;
        Affine m = parent * o.rect().localToParent();
        if (auto* group = o.getComponent<OpacityGroup>(); group && group->enabled())
            alpha *= group->alpha;
        if (alpha > 0) {
            Rect r = o.rect().rect();
            auto* outline = o.getComponent<Outline>();
            if (outline && !outline->enabled()) outline = nullptr;
            if (auto* image = o.getComponent<Image>(); image && image->enabled()) {
                Color c = image->color;
                c.a *= alpha;
                if (auto* button = o.getComponent<Button>(); button && button->pressed()) {
                    c.r *= button->pressedShade;
                    c.g *= button->pressedShade;
                    c.b *= button->pressedShade;
                }
                ImageDraw d{m,
                            r,
                            image->picture ? &image->picture : nullptr,
                            c,
                            image->sliceBorder,
                            image->sliceScale,
                            image->preserveAspect,
                            outline,
                            image->coversWindow};
                renderer.image(d);
            }
            if (auto* text = o.getComponent<Text>();
                text && text->enabled() && !text->text.empty()) {
                Color c = text->color;
                c.a *= alpha;
                renderer.text({m, r, text, c, outline});
            }
        }
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i], m, alpha);
    };
    for (Object* root : rootsInDrawOrder()) walk(*root, Affine{}, 1);
    renderer.end();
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
