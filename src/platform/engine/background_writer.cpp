/*
 * Runs the owner's work on a second thread and counts requests instead of queueing them. ask()
 * raises asked_, run() brings done_ up to it, and settle() waits for the two to meet; mutex_
 * guards both counts but is not held during the work. The owner calls start(), ask(), settle() and
 * stop() from its own thread, since running_ has no lock.
 */
#include "platform/engine/background_writer.h"

#include <string>
#include <system_error>
#include <utility>

namespace engine {

void BackgroundWriter::HeldLog::write(LogLevel level, std::string_view text) {
    // The text is copied because the view may be gone by the time the owner drains the queue.
    said_.post([&owner = owner_, level, line = std::string(text)] { owner.write(level, line); });
}

BackgroundWriter::BackgroundWriter(Log& ownerLog, std::function<void()> work)
    : work_(std::move(work)), held_(ownerLog, said_) {}

BackgroundWriter::~BackgroundWriter() {
    stop();
    passOn();
}

void BackgroundWriter::start() {
    if (running_) return;
#if defined(__EMSCRIPTEN__)
        // The page has no threads: every ask does its work at once.
#else
    try {
        thread_ = std::thread([this] { run(); });
        running_ = true;
    } catch (const std::system_error&) {
        // No thread to be had: the work stays with the caller, slower but whole.
    }
#endif
}

void BackgroundWriter::ask() {
    if (!running_) {
        work_();
        passOn();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        ++asked_;
    }
    wake_.notify_one();
}

void BackgroundWriter::settle() {
    if (running_) {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = asked_;
        served_.wait(lock, [&] { return done_ >= target; });
    }
    passOn();
}

void BackgroundWriter::stop() {
    if (!running_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    running_ = false;
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return asked_ != done_ || stopping_; });
        if (asked_ == done_) return;
        // Taken before the work starts: three asks waiting are served by one run, but a fourth
        // made during it leaves asked_ at 4 and done_ at 3, so another run follows.
        const std::uint64_t target = asked_;
        lock.unlock();
        work_();
        lock.lock();
        done_ = target;
        served_.notify_all();
    }
}

}  // namespace engine
