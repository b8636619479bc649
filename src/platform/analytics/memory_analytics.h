#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/analytics.h"

namespace platform {

// One event as the game sent it; `values` is absent for a name-only event.
struct RecordedEvent {
    std::string name;
    std::optional<EventValues> values;

    bool operator==(const RecordedEvent&) const = default;
};

// Keeps every event in memory, for tests and the headless driver.
class MemoryAnalytics final : public Analytics {
public:
    // Records the name-only event; always ok.
    AnalyticsResult customEvent(std::string_view name) override;
    // Records the event with its values (repeated keys folded as a dictionary would); always ok.
    AnalyticsResult customEvent(std::string_view name, const EventValues& values) override;

    // Every event so far, oldest first.
    const std::vector<RecordedEvent>& events() const { return events_; }
    // Forgets every event.
    void clear() { events_.clear(); }

private:
    std::vector<RecordedEvent> events_;
};

}  // namespace platform
