/*
 * Runs a series of steps spread over game time. dealClones() packs the cloning and the callback
 * into one step function, and deal() is the coroutine that calls it and stops at the first false.
 * The references are looked up afresh at each step, so an original or parent that goes away
 * between two steps ends the deal.
 */
#include "game/deal.h"

#include "platform/engine/engine.h"

namespace pairs {

float dealPause(float seconds, int count) {
    // 3 seconds over 12 steps give 0.25; the test keeps a count of 0 from dividing.
    return count > 0 ? seconds / static_cast<float>(count) : 0;
}

engine::Routine deal(int count, double pause, std::function<bool(int)> step, DealWait wait) {
    for (int i = 0; i < count; ++i) {
        if (wait == DealWait::beforeEach) co_await engine::wait(pause);
        if (!step(i)) co_return;
        if (wait == DealWait::afterEach) co_await engine::wait(pause);
    }
}

engine::Object* cloneUnder(const engine::ObjectRef& original, const engine::ObjectRef& parent) {
    engine::Object* from = original.get();
    engine::Object* under = parent.get();
    return from && under ? &from->engine().instantiate(*from, under) : nullptr;
}

engine::Routine dealClones(engine::ObjectRef original, engine::ObjectRef parent, int count,
                           float seconds, std::function<void(engine::Object&, int)> dealt,
                           DealWait wait) {
    return deal(
        count, dealPause(seconds, count),
        [original, parent, dealt = std::move(dealt)](int index) {
            engine::Object* clone = cloneUnder(original, parent);
            if (clone && dealt) dealt(*clone, index);
            return clone != nullptr;
        },
        wait);
}

}  // namespace pairs
