#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics/analytics.h"
#include "platform/analytics/outbox.h"
#include "platform/engine/background_writer.h"
#include "platform/engine/log.h"

namespace platform {

// The local analytics sink: appends one JSON object per line to an outbox file for an uploader.
// The outbox keeps within its limits by dropping its oldest events, which the log counts.
// A writer thread appends and syncs each line a few milliseconds after its event; the sink's
// end waits for the last. After a kill every line is whole but a last one cut short, which
// the next run closes off and readers skip.
class JsonlAnalytics final : public Analytics {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Opens nothing yet; `session` is read at every event; an empty `clock` means the system
    // clock. `log` must outlive the sink.
    JsonlAnalytics(std::filesystem::path file, std::function<std::int32_t()> session,
                   engine::Log& log, Clock clock = {}, OutboxLimits limits = {});
    ~JsonlAnalytics() override;
    JsonlAnalytics(const JsonlAnalytics&) = delete;
    JsonlAnalytics& operator=(const JsonlAnalytics&) = delete;

    // Hands the event's line to the writer: ok, or failed while the outbox's last write
    // failed (then this event is likely dropped too). A file that cannot be opened or
    // written drops events with one warning per outage, not one per event.
    AnalyticsResult customEvent(std::string_view name) override;
    // As above, with a "values" member holding the values in order.
    AnalyticsResult customEvent(std::string_view name, const EventValues& values) override;

    // Waits until every event so far has been written or dropped (for tests).
    void settle() { writer_.settle(); }

private:
    AnalyticsResult append(std::string_view name, const EventValues* values);
    // On the writer: appends the lines handed over so far.
    void writeQueued();
    bool writeLine(const std::string& line);
    bool open();
    // Counts what the file holds, so the limits apply to earlier sessions' events too.
    bool measure();
    // Makes room for a line of `incoming` bytes by dropping the oldest events.
    bool trim(std::size_t incoming);
    void fail(std::string_view what);

    std::filesystem::path file_;
    std::function<std::int32_t()> session_;
    Clock clock_;
    OutboxLimits limits_;
    std::mutex mutex_;
    std::vector<std::string> queued_;  // lines not yet taken by the writer; under mutex_
    std::atomic<bool> failing_ = false;
    // The writer's alone.
    int fd_ = -1;
    std::size_t lines_ = 0;
    std::size_t bytes_ = 0;
    std::size_t droppedInAll_ = 0;
    bool warned_ = false;
    engine::BackgroundWriter writer_;
};

}  // namespace platform
