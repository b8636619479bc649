#pragma once

#include <limits>
#include <memory>
#include <type_traits>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace engine {

// A wake-up that never comes.
inline constexpr double kNever = std::numeric_limits<double>::infinity();

class Engine;
class Object;
class RectTransform;

// Base of everything attached to an object: built-in UI parts and the game's controllers.
// The engine calls start() once, on the first frame the component is active, then update()
// every frame it stays active; onDisable() when it stops being active; onDestroy() when its
// object goes away (scene unload included).
class Component {
public:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void start() {}
    virtual void update() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Game seconds from now until this component's update() next changes what is shown
    // without any input: 0 for every frame (it animates), kNever (the default) when it only
    // answers input or what other parts do. A still screen waits for the nearest of these.
    virtual double wakeUpIn() const { return kNever; }

    // A copy of this component with every field; the engine attaches it to the clone.
    virtual std::unique_ptr<Component> cloneComponent() const = 0;
    // Points every handle field that refers into a cloned subtree at the copy.
    virtual void remapRefs(const CloneMap&) {}

    Object& object() const { return *object_; }
    RectTransform& rectTransform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component: its first step runs now, inside this call.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

protected:
    // Whether update() or wakeUpIn() may do anything: the frame calls them only where they may.
    void setUpdates(bool updates) { updates_ = updates; }

private:
    friend class Object;
    friend class Engine;

    Object* object_ = nullptr;
    bool updates_ = true;
    bool enabled_ = true;
    bool started_ = false;
    bool wasActive_ = false;  // active and enabled as the engine last told it
};

// Gives a component its clone by copy construction, and tells the frame whether the class has
// an update() or wakeUpIn() of its own.
template <class Derived>
class ComponentOf : public Component {
public:
    ComponentOf() {
        setUpdates(!std::is_same_v<decltype(&Derived::update), void (Component::*)()> ||
                   !std::is_same_v<decltype(&Derived::wakeUpIn), double (Component::*)() const>);
    }
    std::unique_ptr<Component> cloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
