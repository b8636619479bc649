#pragma once

#include "platform/analytics/analytics.h"

namespace platform {

// Sends every event to two sinks (the outbox file and a test's record); reports the first's.
class TeeAnalytics : public Analytics {
public:
    TeeAnalytics(Analytics& first, Analytics& second) : a_(first), b_(second) {}
    AnalyticsResult customEvent(std::string_view name) override {
        b_.customEvent(name);
        return a_.customEvent(name);
    }
    AnalyticsResult customEvent(std::string_view name, const EventValues& values) override {
        b_.customEvent(name, values);
        return a_.customEvent(name, values);
    }

private:
    Analytics& a_;
    Analytics& b_;
};

// Takes every event and keeps none: for a game run with no data folder and nobody listening.
class NoAnalytics : public Analytics {
public:
    AnalyticsResult customEvent(std::string_view) override { return AnalyticsResult::ok; }
    AnalyticsResult customEvent(std::string_view, const EventValues&) override {
        return AnalyticsResult::ok;
    }
};

}  // namespace platform
