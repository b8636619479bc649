#pragma once

#include <functional>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

// How a board fills: clones (or pieces) come one after another, spread over a few seconds of
// game time, so the player sees the deal rather than a finished board.
namespace pairs {

// Where a deal waits: after each step (the first comes at once) or before it (the last comes
// when the time is up).
enum class DealWait { afterEach, beforeEach };

// The pause between the steps of a deal of `count` over `seconds`; 0 when there is no step.
float dealPause(float seconds, int count);

// Runs `step(i)` for i = 0 … count − 1, `pause` seconds of game time apart; a step that answers
// false ends the deal there. Start it on the component whose life it should share.
engine::Routine deal(int count, double pause, std::function<bool(int index)> step,
                     DealWait wait = DealWait::afterEach);

// The same, each step a member of `controller`; the deal ends with the controller.
template <class C>
engine::Routine deal(C& controller, int count, double pause, bool (C::*step)(int),
                     DealWait wait = DealWait::afterEach) {
    engine::Ref<C> handle(controller);
    return deal(
        count, pause,
        [handle, step](int index) {
            C* c = handle.get();
            return c && (c->*step)(index);
        },
        wait);
}

// Clones `original` `count` times under `parent`, one every seconds / count, handing each clone
// and its index to `dealt`; the deal ends once the original or the parent is gone.
engine::Routine dealClones(engine::ObjectRef original, engine::ObjectRef parent, int count,
                           float seconds,
                           std::function<void(engine::Object& clone, int index)> dealt = {},
                           DealWait wait = DealWait::afterEach);

// A clone of `original` under `parent`; none when either is gone.
engine::Object* cloneUnder(const engine::ObjectRef& original, const engine::ObjectRef& parent);

// The same, each clone going to `dealt` on `controller`; the deal ends with the controller.
template <class C>
engine::Routine dealClones(C& controller, engine::ObjectRef original, engine::ObjectRef parent,
                           int count, float seconds, void (C::*dealt)(engine::Object&, int),
                           DealWait wait = DealWait::afterEach) {
    engine::Ref<C> handle(controller);
    return deal(
        count, dealPause(seconds, count),
        [handle, original, parent, dealt](int index) {
            C* c = handle.get();
            engine::Object* clone = c ? cloneUnder(original, parent) : nullptr;
            if (clone) (c->*dealt)(*clone, index);
            return clone != nullptr;
        },
        wait);
}

}  // namespace pairs
