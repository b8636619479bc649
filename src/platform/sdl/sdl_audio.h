#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/asset_folder.h"
#include "platform/engine/log.h"
#include "platform/engine/services.h"

namespace sdl {

// One-shot clips mixed by SDL's own audio: each WAV is read once, converted to the device's
// format, and mixed over whatever plays. The device opens when a scene first asks for a clip
// (or plays one), so that screens without sound never start the audio system. Without a
// device it says so once and stays silent.
class SdlAudio : public engine::AudioOut {
public:
    static constexpr int kVoices = 16;

    SdlAudio(engine::AssetFolder& assets, engine::Log& log);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    // Opens the audio device; false (one warning line, once) when there is none.
    bool open();
    // Stops every clip, frees them and closes the device.
    void close();
    bool ready() const { return device_ != 0; }
    void prepare(const engine::Sound& clip) override;
    void playOneShot(const engine::Sound& clip) override;
    // Clips playing now.
    int playing() const;

private:
    struct Voice {
        const std::vector<uint8_t>* samples = nullptr;
        size_t at = 0;
    };
    const std::vector<uint8_t>* load(const std::string& name);
    static void mix(void* self, Uint8* stream, int length);

    engine::AssetFolder& assets_;
    engine::Log& log_;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    bool subsystem_ = false;
    bool failed_ = false;
    // Converted clips; none for a clip that cannot be read.
    std::unordered_map<std::string, std::vector<uint8_t>> clips_;
    std::unordered_map<std::string, bool> missing_;
    // Touched by the device's thread: only with the device locked.
    Voice voices_[kVoices];
};

}  // namespace sdl
