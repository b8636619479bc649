#pragma once

#include <cstdint>
#include <exception>
#include <utility>
#include "platform/engine/coroutine.h"

namespace engine {

// A timed routine: a coroutine that waits in game time (`co_await wait(s)`) or for the next
// frame (`co_await nextFrame()`). Move-only; a component starts it and owns it from then on.
class Routine {
public:
    struct promise_type {
        double waitSeconds = 0;
        bool waitFrame = false;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().waitFrame = false;
    }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitFrame = true; }
    void await_resume() const noexcept {}
};

// Resumes on the first frame at which `seconds` of game time have passed since the call.
inline WaitSeconds wait(double seconds) {
    return {seconds};
}
// Resumes on the next frame, whatever the time scale.
inline WaitFrame nextFrame() {
    return {};
}

// Names a started routine, for stopping it or asking whether it still runs.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace engine
