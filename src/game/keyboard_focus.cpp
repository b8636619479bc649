/*
 * Keeps one highlight on one control and redraws it every frame. update() reads pointer and key
 * input, then follow() settles which control holds the highlight, move() steps or presses it, and
 * place() puts the ring there. Candidates are gathered afresh from the active objects each time,
 * so no list outlives a change of screen. focus_ survives while the highlight is hidden;
 * automatic_ tells whether follow() may replace it, and the anchor carries the last place over to
 * the replacement.
 */
#include "game/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/focus_moves.h"
#include "platform/engine/pointer.h"
#include "platform/engine/ui.h"

namespace pairs {
namespace {

using engine::Object;
using engine::Rect;
using engine::Vec2;

// Above the adverts' overlay, so that its close button can be highlighted too.
constexpr int kRingOrder = 2000;

// An object counts as inside itself; a null object is inside nothing.
bool isInside(const Object* o, const Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The element's box without its own turn and scale: a card turning over or shrinking away
// keeps its highlight steady.
Rect steadyBox(const Object& o) {
    const engine::RectTransform& t = o.rect();
    const engine::Affine local = t.localToParent();
    // Only the element's own offset is kept; the parent's turn and scale still apply, so the box
    // follows a moving or scaled panel.
    engine::Affine m{1, 0, 0, 1, local.tx, local.ty};
    if (const Object* parent = o.parent()) m = parent->rect().localToCanvas() * m;
    const Rect r = t.rect();
    const Vec2 a = m.apply(r.min()), b = m.apply(r.max());
    // A mirrored parent swaps the corners: x from 50 to -50 still gives a left edge of -50 and a
    // width of 100.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Takes clicks of its own: a click handler that is on, and a button that can be pressed.
bool takesClicks(const Object& o) {
    bool handler = false;
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        // The first enabled button decides at once, so one that can't be pressed rules the element
        // out even if it also has a click handler. A handler is only noted, since a button may
        // come later in the list.
        if (auto* button = dynamic_cast<const engine::Button*>(c.get()))
            return button->interactable;
        if (dynamic_cast<const engine::ClickHandler*>(c.get())) handler = true;
    }
    return handler;
}

// Nothing else is over its centre. A card seen edge-on in mid-turn shows nothing there and
// still counts.
bool uncovered(const engine::Engine& engine, const Object& o) {
    const Object* top = engine.topmostTargetAt(steadyBox(o).center());
    // A hit on a child, such as a button's label, counts as a hit on the control.
    return !top || isInside(top, &o);
}

struct Control {
    Object* object;
    Rect box;
};

std::vector<Control> controls(engine::Engine& engine) {
    std::vector<Control> out;
    engine.forEachActive([&](Object& o) {
        if (!takesClicks(o)) return;
        const Rect box = steadyBox(o);
        // Boxes under one unit have no useful centre. The hit test comes last, so it runs only for
        // elements that passed the other checks.
        if (box.width < 1 || box.height < 1 || !uncovered(engine, o)) return;
        out.push_back({&o, box});
    });
    return out;
}

std::vector<Rect> boxesOf(const std::vector<Control>& list) {
    std::vector<Rect> boxes;
    for (const Control& c : list) boxes.push_back(c.box);
    return boxes;
}

bool isArrow(engine::Key key) {
    return key == engine::Key::up || key == engine::Key::down || key == engine::Key::left ||
           key == engine::Key::right;
}

}  // namespace

Object* KeyboardFocus::focused() const {
    return shown_ ? focus_.get() : nullptr;
}

void KeyboardFocus::update() {
    engine::Engine& e = engine();
    const engine::Input& input = e.input();
    bool pointer = input.mouseButtonDown();
    for (int i = 0; i < input.touchCount(); ++i)
        pointer = pointer || input.touch(i).phase == engine::TouchPhase::began;
    // Pointer input is handled before the keys, so a key pressed in the same frame can show the
    // highlight again.
    if (pointer) shown_ = false;

    // What was chosen in the old scene is dropped, but shown_ is left alone, which is what carries
    // the highlight into the next scene.
    if (e.sceneLoads() != sceneLoads_) {
        sceneLoads_ = e.sceneLoads();
        focus_ = {};
        automatic_ = true;
        hasAnchor_ = false;
    }
    // The scene is searched only on frames with a key down. A taken arrow is skipped before the
    // test of shown_, so it doesn't bring up a hidden highlight either.
    const bool arrowsTaken =
        !input.keysDown().empty() && e.findObjectOfType<ArrowKeysTaken>() != nullptr;
    for (const engine::PressedKey& key : input.keysDown()) {
        if (arrowsTaken && isArrow(key.key)) continue;
        if (!shown_) {
            // A held key's repeats don't show it: after a click hides the highlight, it stays
            // hidden until a fresh press.
            shown_ = !key.repeat;  // the first key only shows where the highlight is
            continue;
        }
        // An earlier key in this frame may have changed the screen, so the choice is checked again
        // before each move.
        follow();
        move(key);
    }
    if (shown_) follow();
    place();
}

void KeyboardFocus::follow() {
    engine::Engine& e = engine();
    Object* current = focus_.get();
    if (!automatic_) {
        if (current && takesClicks(*current) && uncovered(e, *current)) return;
        // Covered or gone: the screen chooses again, near where the player was.
        automatic_ = true;
        hasAnchor_ = true;
        // The object may no longer exist, so its place is taken from what place() last drew.
        anchor_ = lastCentre_;
    }
    const std::vector<Control> all = controls(e);
    // automatic_ and the anchor stay set, so the next call tries again once controls appear, as
    // between two dialogs.
    if (all.empty()) {
        focus_ = {};
        return;
    }
    // The lowest rank with a control a tap can reach, else every control.
    std::map<int, std::vector<Control>> ranked;
    e.forEachActive([&](Object& o) {
        if (auto* first = o.getComponent<FocusFirst>(); first && first->enabled())
            for (const Control& c : all)
                if (isInside(c.object, &o)) ranked[first->rank].push_back(c);
    });
    // The map is sorted by rank and a rank enters it only with a reachable control: if all of rank
    // 0 is covered and rank 1 has one free, rank 1 is used. So the pool is never empty here, which
    // the choice below relies on.
    const std::vector<Control>& pool = ranked.empty() ? all : ranked.begin()->second;
    const std::vector<Rect> boxes = boxesOf(pool);
    const size_t at = hasAnchor_ ? *nearestTo(boxes, anchor_) : readingOrder(boxes).front();
    if (pool[at].object != current) focus_ = engine::ObjectRef(*pool[at].object);
}

void KeyboardFocus::move(const engine::PressedKey& key) {
    engine::Engine& e = engine();
    Object* current = focus_.get();
    if (!current) return;
    if (key.key == engine::Key::enter || key.key == engine::Key::space) {
        // Holding the key presses once. The click goes to a point, not to the object, so it takes
        // the same route as a tap.
        if (!key.repeat) e.clickAt(steadyBox(*current).center());
        return;
    }
    const std::vector<Control> all = controls(e);
    const std::vector<Rect> boxes = boxesOf(all);
    std::optional<size_t> next;
    // Canvas y grows upwards, so up is +1.
    auto step = [&](Vec2 direction) {
        next = nearestInDirection(boxes, steadyBox(*current), direction);
    };
    switch (key.key) {
        case engine::Key::up:
            step({0, 1});
            break;
        case engine::Key::down:
            step({0, -1});
            break;
        case engine::Key::left:
            step({-1, 0});
            break;
        case engine::Key::right:
            step({1, 0});
            break;
        case engine::Key::tab: {
            const std::vector<size_t> order = readingOrder(boxes);
            if (order.empty()) break;
            auto here = std::find_if(order.begin(), order.end(),
                                     [&](size_t i) { return all[i].object == current; });
            const long n = static_cast<long>(order.size());
            // A control missing from the list starts just outside it: -1 makes Tab land on the
            // first, 0 makes Shift+Tab wrap to the last.
            long index = here == order.end() ? (key.shift ? 0 : -1) : here - order.begin();
            // The remainder of a negative number is negative in C++, hence the added n. With five
            // controls, Tab from 4 gives 5 % 5 = 0, and Shift+Tab from 0 gives -1, then 4.
            index = ((index + (key.shift ? -1 : 1)) % n + n) % n;
            next = order[static_cast<size_t>(index)];
            break;
        }
        default:
            return;
    }
    // With nothing in that direction the choice stays as it was, automatic or not. Once the player
    // has moved, follow() leaves the choice alone while it can be reached.
    if (next) {
        focus_ = engine::ObjectRef(*all[*next].object);
        automatic_ = false;
        hasAnchor_ = false;
    }
}

void KeyboardFocus::place() {
    Object* target = focused();
    Object* highlight = ring.get();
    if (!highlight) return;
    if (!target) {
        if (highlight->activeSelf()) highlight->setActive(false);
        return;
    }
    const Rect box = steadyBox(*target);
    lastCentre_ = box.center();
    auto& r = highlight->rect();
    // The ring's parent fills the canvas, so an anchor in its corner and a middle pivot let the
    // position be the box's centre in canvas units.
    r.setAnchor({0, 0});
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = box.center();
    // The margin goes on both sides: a 200 by 100 control with the default 14 gets a 228 by 128
    // ring.
    r.sizeDelta = {box.width + 2 * margin, box.height + 2 * margin};
    // A slow breath, in real time: the extra mode's start dialog holds game time still.
    if (auto* image = highlight->getComponent<engine::Image>())
        image->color.a =
            0.8f + 0.2f * std::sin(static_cast<float>(engine().time().unscaledTime()) * 5.0f);
    // Shown last, so that it doesn't appear at its previous place.
    if (!highlight->activeSelf()) highlight->setActive(true);
}

// The component sits on the root rather than on the ring, so update() goes on running while the
// ring is inactive.
engine::Object& installKeyboardFocus(engine::Engine& engine) {
    Object& root = engine.createObject("KeyboardFocus");
    root.rect().stretch();
    auto& focus = root.addComponent<KeyboardFocus>();
    Object& ring = engine.createObject("FocusRing", &root);
    auto& image = ring.addComponent<engine::Image>();
    image.picture = engine.picture("focus_ring");
    image.sliceBorder = 40;
    image.sliceScale = 1;
    // The ring lies over the control it marks; if it took hits, uncovered() would find it on top
    // and reject that control.
    image.raycastTarget = false;
    ring.setActive(false);
    focus.ring = engine::ObjectRef(ring);
    engine.keepAcrossLoads(root);
    engine.setSortOrder(root, kRingOrder);
    return root;
}

}  // namespace pairs
