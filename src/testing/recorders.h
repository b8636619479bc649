#pragma once

#include <string>
#include <vector>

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

}  // namespace headless
