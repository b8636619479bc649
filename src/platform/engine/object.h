#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace engine {

class Engine;
class RectTransform;
class Image;
class Text;
class Outline;
class OpacityGroup;
class Button;

// A node of the scene tree: a name, a tag, an active flag, ordered children and components.
// Every object has a RectTransform as its first component.
class Object {
public:
    Object(Engine& engine, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    // Active itself and under active parents: only such objects update, draw and get input.
    bool activeInHierarchy() const;
    void setActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t index) const;
    size_t siblingIndex() const;
    // Moves this object under `parent` (none: a root), as its last child, keeping its local
    // placement; a layout on the new parent places it on the next layout pass.
    void setParent(Object* parent);
    void setAsLastSibling();
    void setSiblingIndex(size_t index);
    // The direct child named `name`, or a '/'-separated path of names below this object.
    Object* findChild(std::string_view path) const;

    RectTransform& rect() const { return *rect_; }
    Engine& engine() const { return *engine_; }
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        attach(std::move(owned));
        return component;
    }
    // The first component of type T (or derived from it) on this object, or none.
    template <class T>
    T* getComponent() const {
        if constexpr (std::is_same_v<T, Image>) {
            return known_.image;
        } else if constexpr (std::is_same_v<T, Text>) {
            return known_.text;
        } else if constexpr (std::is_same_v<T, Outline>) {
            return known_.outline;
        } else if constexpr (std::is_same_v<T, OpacityGroup>) {
            return known_.opacity;
        } else if constexpr (std::is_same_v<T, Button>) {
            return known_.button;
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    // The first T on this object or below it, depth first; inactive objects are included only
    // when `includeInactive` is set.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend const LifeToken& lifeTokenOf(const Object&);

    void attach(std::unique_ptr<Component> component);
    // Notes `c`, about to be added, among the parts the frame asks every object for.
    void noteKnownPart(Component& c);
    // Calls onEnable/onDisable where the active state of this subtree's components changed.
    void refreshActive();

    Engine* engine_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyPending_ = false;
    bool survivesLoad_ = false;
    int sortOrder_ = 0;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform* rect_ = nullptr;
    // The first of each of the engine's own parts, found as they are added (components are
    // never taken away): the frame's walks ask every object for them every frame.
    struct KnownParts {
        Image* image = nullptr;
        Text* text = nullptr;
        Outline* outline = nullptr;
        OpacityGroup* opacity = nullptr;
        Button* button = nullptr;
        bool layout = false;   // a GridLayout or ListLayout
        bool updates = false;  // a component with an update() or wakeUpIn() of its own
    } known_;
    LifeToken life_;
};

// Old object -> its copy, for remapping handles after a clone.
class CloneMap {
public:
    void add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* copyOf(const Object* original) const;

    template <class T>
    void remap(Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            if (Object* copy = copyOf(target)) ref = Ref<T>(static_cast<T*>(copy));
        } else {
            Object& owner = ownerOf(*target);
            Object* copy = copyOf(&owner);
            if (!copy) return;
            auto& from = owner.components();
            for (size_t i = 0; i < from.size(); ++i)
                if (from[i].get() == target)
                    ref = Ref<T>(static_cast<T*>(copy->components()[i].get()));
        }
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
