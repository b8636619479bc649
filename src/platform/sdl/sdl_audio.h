#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/asset_folder.h"
#include "platform/engine/log.h"
#include "platform/engine/services.h"

struct Mix_Chunk;

namespace sdl {

// One-shot clips through SDL2_mixer, each loaded on first use and kept. Without an audio
// device it says so once and stays silent.
class SdlAudio : public engine::AudioOut {
public:
    SdlAudio(engine::AssetFolder& assets, engine::Log& log);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    // Opens the audio device; false (one warning line) when there is none.
    bool open();
    // Stops every clip, frees them and closes the device.
    void close();
    bool ready() const { return ready_; }
    void playOneShot(const engine::Sound& clip) override;

private:
    engine::AssetFolder& assets_;
    engine::Log& log_;
    bool ready_ = false;
    bool subsystem_ = false;
    std::unordered_map<std::string, Mix_Chunk*> clips_;
};

}  // namespace sdl
