#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/analytics/analytics.h"
#include "platform/engine/log.h"

namespace platform {

// The local analytics sink: appends one JSON object per line to an outbox file for an uploader.
class JsonlAnalytics final : public Analytics {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Opens nothing yet; `session` is read at every event; an empty `clock` means the system
    // clock. `log` must outlive the sink.
    JsonlAnalytics(std::filesystem::path file, std::function<std::int32_t()> session,
                   engine::Log& log, Clock clock = {});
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
    bool writeAll(std::string_view bytes);
    void fail(std::string_view what);

    std::filesystem::path file_;
    std::function<std::int32_t()> session_;
    engine::Log& log_;
    Clock clock_;
    int fd_ = -1;
    bool warned_ = false;
};

}  // namespace platform
