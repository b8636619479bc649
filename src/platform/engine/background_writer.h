#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/engine/frame_queue.h"
#include "platform/engine/log.h"

namespace engine {

// Runs a store's disk work on a thread of its own, so that no frame waits for a disk. The
// owner asks for a run after each change; asks made while a run goes are served together by
// the next one. What the work logs is held and written to the owner's log on the owner's
// thread, at its next call of passOn(). Without threads (the browser build) the work runs
// inside each ask, as if there were no writer.
class BackgroundWriter {
public:
    // `work` must log through log() only; `ownerLog` is written on the owner's thread only.
    BackgroundWriter(Log& ownerLog, std::function<void()> work);
    // Stops the thread, serving what was asked first.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // From here on asks are served by the writer's thread.
    void start();
    // Asks for a run of the work; never waits for the disk while the thread runs.
    void ask();
    // Waits until every run asked for so far has ended, then passes on what it logged.
    void settle();
    // Serves what was asked and ends the thread; asks after it run the work at once.
    void stop();
    // Writes what the work logged to the owner's log; on the owner's thread only.
    void passOn() { said_.drain(); }
    // The log for the work, safe on any thread.
    Log& log() { return held_; }

private:
    class HeldLog : public Log {
    public:
        HeldLog(Log& owner, FrameQueue& said) : owner_(owner), said_(said) {}
        void write(LogLevel level, std::string_view text) override;

    private:
        Log& owner_;
        FrameQueue& said_;
    };

    void run();

    std::function<void()> work_;
    FrameQueue said_;
    HeldLog held_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable served_;
    std::uint64_t asked_ = 0;
    std::uint64_t done_ = 0;
    bool stopping_ = false;
    bool running_ = false;
    std::thread thread_;
};

}  // namespace engine
