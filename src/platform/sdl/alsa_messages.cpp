#include "platform/sdl/alsa_messages.h"

#include <SDL.h>

namespace sdl {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

void ignore(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void silenceAlsaMessages() {
    // The library stays loaded: SDL opens the same one, and the handler must outlive it.
    static void* alsa = SDL_LoadObject("libasound.so.2");
    if (!alsa) {
        SDL_ClearError();
        return;
    }
    if (auto set =
            reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler")))
        set(&ignore);
}
#else
void silenceAlsaMessages() {}
#endif

}  // namespace sdl
