// Pointer events: the primary pointer (the first touch, else the mouse) becomes click,
// press and drag events on elements.
#include "platform/engine/engine.h"
#include "platform/engine/pointer.h"

namespace engine {
namespace {

// Movement in canvas units before a press becomes a drag.
constexpr float kDragThreshold = 10;

// Climbs from `from` towards the root and stops at the nearest object with an enabled component
// that implements Handler; a disabled one lets the event pass to an ancestor. `*handler` is
// written on each path, so callers may pass it uninitialised, and a null `from` gives none.
template <class Handler>
Object* handlerObject(Object* from, Handler** handler) {
    for (Object* o = from; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (auto* h = dynamic_cast<Handler*>(c.get())) {
                *handler = h;
                return o;
            }
        }
    }
    *handler = nullptr;
    return nullptr;
}

// Looks the handler up again at each use, since the object may be gone or its component disabled
// since the press. Comparing with `o` rejects a handler found on an ancestor, which was not the
// one pressed.
template <class Handler>
Handler* handlerOn(const ObjectRef& ref) {
    Object* o = ref.get();
    if (!o) return nullptr;
    Handler* h = nullptr;
    return handlerObject(o, &h) == o ? h : nullptr;
}

}  // namespace

bool Engine::clickAt(Vec2 at) {
    ClickHandler* click = nullptr;
    if (!handlerObject(topmostTargetAt(at), &click)) return false;
    click->onPointerClick({at, at, {}});
    return true;
}

void Engine::runPointer() {
    const InputFrame& in = input_.frame();
    bool wentDown = in.mouseWentDown, wentUp = in.mouseWentUp, canceled = false;
    Vec2 at = in.mousePosition;
    // A touch replaces the mouse's position and both its flags.
    if (!in.touches.empty()) {
        const Touch& t = in.touches.front();
        at = t.position;
        wentDown = t.phase == TouchPhase::began;
        wentUp = t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled;
        canceled = t.phase == TouchPhase::canceled;
    }
    PointerState& s = *pointer_;

    if (wentDown && !s.down) {
        s = PointerState{};
        s.down = true;
        s.pressPosition = s.lastPosition = at;
        Object* hit = topmostTargetAt(at);
        ClickHandler* click;
        PressHandler* press;
        DragHandler* drag;
        // Each kind of handler is sought separately, so a press can click a child and drag its
        // ancestor.
        s.clickObject = ObjectRef(handlerObject(hit, &click));
        s.pressObject = ObjectRef(handlerObject(hit, &press));
        s.dragObject = ObjectRef(handlerObject(hit, &drag));
        if (press) press->onPointerDown({at, at, {}});
    }
    if (!s.down) return;

    PointerEvent event{at, s.pressPosition, at - s.lastPosition};
    if (auto* drag = handlerOn<DragHandler>(s.dragObject)) {
        // Pressed at x = 100 and moved straight to x = 110, the distance is 10: the drag begins,
        // and onDrag follows in the same frame.
        if (!s.dragging && distance(at, s.pressPosition) >= kDragThreshold) {
            s.dragging = true;
            drag->onBeginDrag(event);
        }
        if (s.dragging && !(at == s.lastPosition)) drag->onDrag(event);
    }
    s.lastPosition = at;

    if (!wentUp) return;
    if (auto* press = handlerOn<PressHandler>(s.pressObject)) press->onPointerUp(event);
    if (!canceled) {
        ClickHandler* click = nullptr;
        Object* now = handlerObject(topmostTargetAt(at), &click);
        // A drag cancels the click unless one object takes both.
        bool eligible = !(s.dragging && !(s.dragObject == s.clickObject));
        if (click && now && now == s.clickObject.get() && eligible) click->onPointerClick(event);
    }
    if (s.dragging)
        if (auto* drag = handlerOn<DragHandler>(s.dragObject)) drag->onEndDrag(event);
    s = PointerState{};
}

}  // namespace engine
