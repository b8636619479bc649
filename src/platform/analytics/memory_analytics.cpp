/*
 * Appends events to a vector in call order, copying name and values.
 */
#include "platform/analytics/memory_analytics.h"

#include "platform/analytics/event_line.h"

namespace platform {

AnalyticsResult MemoryAnalytics::customEvent(std::string_view name) {
    events_.push_back({std::string(name), std::nullopt});
    return AnalyticsResult::ok;
}

AnalyticsResult MemoryAnalytics::customEvent(std::string_view name, const EventValues& values) {
    // Folded by the helper eventLine uses, so repeated keys come out the same.
    events_.push_back({std::string(name), distinctValues(values)});
    return AnalyticsResult::ok;
}

}  // namespace platform
