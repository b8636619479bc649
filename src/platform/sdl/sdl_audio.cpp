#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace sdl {

SdlAudio::SdlAudio(engine::AssetFolder& assets, engine::Log& log) : assets_(assets), log_(log) {}

SdlAudio::~SdlAudio() {
    close();
}

bool SdlAudio::open() {
    if (ready_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.warning(std::string("No audio device, sound is off: ") + SDL_GetError());
        return false;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The subsystem stays up until close(): shutting it down here stalls the start.
        log_.warning(std::string("No audio device, sound is off: ") + Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(16);
    ready_ = true;
    return true;
}

void SdlAudio::close() {
    if (ready_) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : clips_)
            if (chunk) Mix_FreeChunk(chunk);
        clips_.clear();
        Mix_CloseAudio();
        ready_ = false;
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

void SdlAudio::playOneShot(const engine::Sound& clip) {
    if (!ready_ || !clip) return;
    auto it = clips_.find(clip.name);
    if (it == clips_.end()) {
        Mix_Chunk* chunk = nullptr;
        if (engine::safeResourceName(clip.name))
            chunk = Mix_LoadWAV(assets_.soundPath(clip.name).string().c_str());
        if (!chunk) log_.warning("Cannot load sound " + clip.name + ": " + Mix_GetError());
        it = clips_.emplace(clip.name, chunk).first;
    }
    // Every channel busy: this clip is skipped rather than cutting another off.
    if (it->second) Mix_PlayChannel(-1, it->second, 0);
}

}  // namespace sdl
