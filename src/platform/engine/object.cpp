/*
 * Keeps the tree of objects and tells components when they become active or inactive. Each object
 * is owned by its parent's list, or by the engine's list of roots when it has no parent. A
 * component is live when it is enabled and its object and all ancestors are active; wasActive_
 * remembers what it was last told. Changes to the flags, the parent or the components compare
 * against that, so onEnable() and onDisable() run only on a real change.
 */
#include "platform/engine/object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/layout.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui.h"

namespace engine {

const LifeToken& lifeTokenOf(const Object& object) {
    return object.life_;
}
Object& ownerOf(const Component& component) {
    return component.object();
}

Object::Object(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), life_(std::make_shared<int>(0)) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    refreshActive();
}

void Object::refreshActive() {
    bool live = activeInHierarchy();
    for (auto& c : components_) {
        bool now = live && c->enabled_;
        if (now == c->wasActive_) continue;
        // Set before the callback, so that a nested refresh does not notify the component twice.
        c->wasActive_ = now;
        if (now) {
            engine_->componentActivated(*c);
            c->onEnable();
        } else {
            c->onDisable();
        }
    }
    // The size is read again at each turn, so a child appended by a callback is reached too.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive();
}

Object* Object::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

size_t Object::siblingIndex() const {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// Null makes the object a root. The parent must not be this object or one below it, or the walk up
// in activeInHierarchy() would never end. The object goes last in its new list, even when the
// parent stays the same.
void Object::setParent(Object* parent) {
    auto& from = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Ownership is taken out first; erasing the entry while it still held the object would destroy
    // it.
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    auto& to = parent ? parent->children_ : engine_->roots_;
    to.push_back(std::move(self));
    refreshActive();
}

void Object::setAsLastSibling() {
    // setSiblingIndex() cuts this down to the end of the list.
    setSiblingIndex(SIZE_MAX);
}

void Object::setSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    size_t from = siblingIndex();
    std::unique_ptr<Object> self = std::move(list[from]);
    list.erase(list.begin() + static_cast<long>(from));
    // The index counts the list without this object: in A, B, C, moving A to 1 gives B, A, C.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<long>(index), std::move(self));
}

// Takes the first child of a matching name at each level and does not go back to try a namesake:
// if only the second "a" has a "b", "a/b" gives null. An empty path gives this object, and
// inactive children are found too.
Object* Object::findChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

void Object::attach(std::unique_ptr<Component> component) {
    // The reference stays good after the pointer is moved into the list, since the component
    // itself does not move.
    Component& c = *component;
    c.object_ = this;
    c.started_ = false;
    c.wasActive_ = false;
    // Noted and listed before onEnable() runs, so that the callback can already find the component
    // on its object.
    noteKnownPart(c);
    components_.push_back(std::move(component));
    if (activeInHierarchy() && c.enabled_) {
        c.wasActive_ = true;
        engine_->componentActivated(c);
        c.onEnable();
    }
}

void Object::noteKnownPart(Component& c) {
    auto note = [&](auto*& first) {
        using Part = std::remove_reference_t<decltype(*first)>;
        // The first component of a type is kept; a failed cast leaves the pointer null for a later
        // one.
        if (!first) first = dynamic_cast<Part*>(&c);
    };
    note(rect_);
    note(known_.image);
    note(known_.text);
    note(known_.outline);
    note(known_.opacity);
    note(known_.button);
    if (dynamic_cast<GridLayout*>(&c) || dynamic_cast<ListLayout*>(&c)) known_.layout = true;
    if (c.updates_) known_.updates = true;
}

Object* CloneMap::copyOf(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
}

// --- Component

RectTransform& Component::rectTransform() const {
    return object_->rect();
}
Engine& Component::engine() const {
    return object_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    bool now = isActiveAndEnabled();
    // Enabling a component on an inactive object just stores the flag; refreshActive() calls
    // onEnable() once the object becomes active.
    if (now == wasActive_) return;
    wasActive_ = now;
    if (now) {
        engine().componentActivated(*this);
        onEnable();
    } else {
        onDisable();
    }
}

RoutineId Component::startRoutine(Routine routine) {
    return engine().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
    engine().stopRoutine(id);
}
void Component::stopAllRoutines() {
    engine().stopRoutinesOf(*this);
}

}  // namespace engine
