#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

// A click wired to a controller through its handle: the listener outlives nothing it calls, as
// a button may be clicked in the frame its controller goes away.
namespace pairs {

// A click handler that runs `op` on the controller (a member function, or anything callable
// with the controller) for as long as the controller exists.
template <class C, class Op>
std::function<void()> calling(engine::Ref<C> controller, Op op) {
    return [controller, op = std::move(op)] {
        if (C* c = controller.get()) std::invoke(op, *c);
    };
}

// Adds such a handler to `button`.
template <class C, class Op>
void onClick(engine::Button& button, engine::Ref<C> controller, Op op) {
    button.addListener(calling(std::move(controller), std::move(op)));
}
template <class C, class Op>
requires std::is_base_of_v<engine::Component, C>
void onClick(engine::Button& button, C& controller, Op op) {
    onClick(button, engine::Ref<C>(controller), std::move(op));
}

}  // namespace pairs
