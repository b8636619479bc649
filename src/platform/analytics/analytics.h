#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An event's integer values, in the order they were added.
using EventValues = std::vector<std::pair<std::string, std::int32_t>>;

// What a send reports; the game ignores it.
enum class AnalyticsResult { ok, failed };

// Records named usage events for the analytics service. Called on the frame thread.
class Analytics {
public:
    virtual ~Analytics() = default;
    // Records an event that carries only its name.
    virtual AnalyticsResult customEvent(std::string_view name) = 0;
    // Records an event with its values; keys keep their order, a repeated key keeps its first
    // place and takes the last value.
    virtual AnalyticsResult customEvent(std::string_view name, const EventValues& values) = 0;
};

}  // namespace platform
