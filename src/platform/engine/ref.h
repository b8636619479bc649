#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

class Object;
class Component;
class CloneMap;

// Life token shared by an object and every handle to it or its components.
using LifeToken = std::shared_ptr<const void>;
const LifeToken& lifeTokenOf(const Object& object);
Object& ownerOf(const Component& component);

// A handle to an object or one of its components. It reads as none once the object is
// destroyed (at the end of the frame the destroy was asked in). Cheap to copy; never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = lifeTokenOf(owner(*target));
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced an empty or destroyed Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    static Object& owner(T& target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return ownerOf(target);
        }
    }

    std::weak_ptr<const void> token_;
    T* ptr_ = nullptr;
};

using ObjectRef = Ref<Object>;

}  // namespace engine
