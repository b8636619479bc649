#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/analytics/analytics.h"
#include "platform/analytics/outbox.h"
#include "platform/engine/log.h"

namespace platform {

// The local analytics sink: appends one JSON object per line to an outbox file for an uploader.
// The outbox keeps within its limits by dropping its oldest events, which the log counts.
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

    // Appends the event and flushes it to disk before returning ok. A file that cannot be
    // opened or written gives failed and one warning per outage, not one per event.
    AnalyticsResult customEvent(std::string_view name) override;
    // As above, with a "values" member holding the values in order.
    AnalyticsResult customEvent(std::string_view name, const EventValues& values) override;

private:
    AnalyticsResult append(std::string_view name, const EventValues* values);
    bool open();
    // Counts what the file holds, so the limits apply to earlier sessions' events too.
    bool measure();
    // Makes room for a line of `incoming` bytes by dropping the oldest events.
    bool trim(std::size_t incoming);
    void fail(std::string_view what);

    std::filesystem::path file_;
    std::function<std::int32_t()> session_;
    engine::Log& log_;
    Clock clock_;
    OutboxLimits limits_;
    int fd_ = -1;
    std::size_t lines_ = 0;
    std::size_t bytes_ = 0;
    std::size_t droppedInAll_ = 0;
    bool warned_ = false;
};

}  // namespace platform
