#pragma once

#include <string>
#include <vector>

#include "platform/analytics/analytics.h"
#include "platform/engine/services.h"

namespace headless {

// Remembers the clips it was asked to play.
class RecordingAudio : public engine::AudioOut {
public:
    void playOneShot(const engine::Sound& clip) override { played.push_back(clip.name); }
    std::vector<std::string> played;
};

// Remembers the pages it was asked to open; opens nothing.
class RecordingUrls : public engine::UrlOpener {
public:
    void open(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

// Sends every event to two sinks (the file and the test's record).
class TeeAnalytics : public platform::Analytics {
public:
    TeeAnalytics(platform::Analytics& first, platform::Analytics& second) : a_(first), b_(second) {}
    platform::AnalyticsResult customEvent(std::string_view name) override {
        b_.customEvent(name);
        return a_.customEvent(name);
    }
    platform::AnalyticsResult customEvent(std::string_view name,
                                          const platform::EventValues& values) override {
        b_.customEvent(name, values);
        return a_.customEvent(name, values);
    }

private:
    platform::Analytics& a_;
    platform::Analytics& b_;
};

}  // namespace headless
