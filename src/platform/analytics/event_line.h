#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics/analytics.h"

namespace platform {

// `text` as a JSON string literal, quotes included. Invalid UTF-8 bytes become U+FFFD so the
// result is always valid JSON.
std::string jsonString(std::string_view text);

// ISO 8601 UTC with milliseconds, e.g. "2026-12-23T01:52:51.123Z".
std::string isoUtcMillis(std::chrono::system_clock::time_point time);

// One event as a single-line JSON object, without the line break. `values` absent means a
// name-only event, which has no "values" member.
std::string eventLine(std::chrono::system_clock::time_point time, std::int32_t session,
                      std::string_view name, const EventValues* values);

// `values` with repeated keys folded: first place, last value.
EventValues distinctValues(const EventValues& values);

}  // namespace platform
