#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands work from any thread to the frame thread (advert and video notifications).
class FrameQueue {
public:
    // Queues `task`; safe from any thread. It runs at the next drain(), never inside post().
    void post(std::function<void()> task);
    // Runs every queued task in posting order on the calling (frame) thread. Tasks posted
    // while draining wait for the next drain. The number of tasks run.
    size_t drain();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
