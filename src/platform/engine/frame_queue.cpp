/*
 * Swaps the queued tasks out under the lock and runs them after releasing it, so a task may itself
 * call post().
 */
#include "platform/engine/frame_queue.h"

namespace engine {

void FrameQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

size_t FrameQueue::drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(tasks_);
    }
    for (auto& task : ready) task();
    return ready.size();
}

}  // namespace engine
