/*
 * Plays short clips by mixing them in SDL's audio callback. A request to prepare or play a clip
 * goes through open(), which starts the device on first need, and then load(), which keeps the
 * converted samples in a cache; playing gives a free voice a pointer into that cache. From there
 * the device's own thread runs mix(), which moves the voices along, so other code touches them
 * with the device locked or already closed. close() undoes all of this and lets a later open() try
 * again.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include "platform/sdl/alsa_messages.h"

namespace sdl {

SdlAudio::SdlAudio(engine::AssetFolder& assets, engine::Log& log) : assets_(assets), log_(log) {}

SdlAudio::~SdlAudio() {
    close();
}

bool SdlAudio::open() {
    if (device_) return true;
    // A failure is remembered until close(), so later clips return here at once and the warning is
    // not repeated.
    if (failed_) return false;
    silenceAlsaMessages();
    if (!subsystem_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failed_ = true;
        log_.warning(std::string("No audio device, sound is off: ") + SDL_GetError());
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::mix;
    want.userdata = this;
    // The device's own format is converted to this one by SDL, so clips are converted once.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
    if (!device_) {
        // The subsystem stays up until close(): shutting it down here stalls the start.
        failed_ = true;
        log_.warning(std::string("No audio device, sound is off: ") + SDL_GetError());
        return false;
    }
    // SDL opens a device paused: the callback starts only here, once spec_ is filled in for mix().
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::close() {
    if (device_) {
        // Closing the device ends the callback, so it comes first: the voices point into clips_,
        // which mix() may still be reading until then.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    for (Voice& v : voices_) v = {};
    clips_.clear();
    missing_.clear();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    failed_ = false;
}

const std::vector<uint8_t>* SdlAudio::load(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    if (missing_.count(name)) return nullptr;
    SDL_AudioSpec file{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    std::string error = "not a packaged sound name";
    std::vector<uint8_t> converted;
    bool ok = false;
    if (engine::safeResourceName(name)) {
        if (SDL_LoadWAV(assets_.soundPath(name).string().c_str(), &file, &data, &length)) {
            SDL_AudioStream* stream = SDL_NewAudioStream(file.format, file.channels, file.freq,
                                                         spec_.format, spec_.channels, spec_.freq);
            // The flush releases what the converter holds back, so that the size asked for next
            // covers the clip's end too.
            if (stream && SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
                SDL_AudioStreamFlush(stream) == 0) {
                converted.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
                int got = SDL_AudioStreamGet(stream, converted.data(),
                                             static_cast<int>(converted.size()));
                ok = got >= 0;
                if (ok) converted.resize(static_cast<size_t>(got));
            }
            if (!ok) error = SDL_GetError();
            if (stream) SDL_FreeAudioStream(stream);
            SDL_FreeWAV(data);
        } else {
            error = SDL_GetError();
        }
    }
    if (!ok) {
        log_.warning("Cannot load sound " + name + ": " + error);
        missing_[name] = true;
        return nullptr;
    }
    // The map's elements stay where they are when it grows, so the pointers held by voices outlast
    // later loads.
    return &clips_.emplace(name, std::move(converted)).first->second;
}

void SdlAudio::prepare(const engine::Sound& clip) {
    if (clip && open()) load(clip.name);
}

void SdlAudio::playOneShot(const engine::Sound& clip) {
    if (!clip || !open()) return;
    const std::vector<uint8_t>* samples = load(clip.name);
    if (!samples || samples->empty()) return;
    SDL_LockAudioDevice(device_);
    // Every voice busy: this clip is skipped rather than cutting another off.
    for (Voice& v : voices_)
        if (!v.samples) {
            v = {samples, 0};
            break;
        }
    SDL_UnlockAudioDevice(device_);
}

int SdlAudio::playing() const {
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    int n = 0;
    for (const Voice& v : voices_) n += v.samples != nullptr;
    SDL_UnlockAudioDevice(device_);
    return n;
}

void SdlAudio::mix(void* self, Uint8* stream, int length) {
    auto& audio = *static_cast<SdlAudio*>(self);
    SDL_memset(stream, audio.spec_.silence, static_cast<size_t>(length));
    for (Voice& v : audio.voices_) {
        if (!v.samples) continue;
        const size_t left = v.samples->size() - v.at;
        const size_t n = std::min(left, static_cast<size_t>(length));
        // With 1024 samples of 2 channels and 2 bytes, a call asks for 4096 bytes: a clip of 10000
        // bytes gives 4096, 4096 and 1808, after which its voice is free again.
        SDL_MixAudioFormat(stream, v.samples->data() + v.at, audio.spec_.format,
                           static_cast<Uint32>(n), SDL_MIX_MAXVOLUME);
        v.at += n;
        if (v.at >= v.samples->size()) v = {};
    }
}

}  // namespace sdl
