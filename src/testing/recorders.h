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

// Remembers the pages it was asked to open; opens nothing, and says it did unless told that
// there is no browser.
class RecordingUrls : public engine::UrlOpener {
public:
    bool open(std::string_view url) override {
        opened.emplace_back(url);
        return browser;
    }
    std::vector<std::string> opened;
    bool browser = true;
};

}  // namespace headless
