/*
 * Answers questions about folders, language and display through SDL and the environment, copying
 * what SDL allocates into C++ values and freeing it before returning.
 */
#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {

std::filesystem::path userDataDir() {
    char* path = SDL_GetPrefPath("", "pairs");
    if (!path) return {};
    std::filesystem::path dir(path);
    SDL_free(path);
    return dir;
}

std::filesystem::path executableDir() {
    char* path = SDL_GetBasePath();
    if (!path) return std::filesystem::current_path();
    std::filesystem::path dir(path);
    SDL_free(path);
    return dir;
}

std::string preferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    // SDL ends the list with an entry whose language is null, so an empty list leaves `code`
    // empty; SDL_free() accepts the null of a failed call.
    if (locales && locales[0].language) code = locales[0].language;
    SDL_free(locales);
    return code;
}

bool hasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__) || defined(__FreeBSD__) || defined(__OpenBSD__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace platform
