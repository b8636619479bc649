#include "platform/sdl/sdl_url_opener.h"

#include <SDL.h>

#include <string>

namespace sdl {

bool SdlUrlOpener::open(std::string_view url) {
    std::string text(url);
    bool web =
        text.starts_with("https://") || text.starts_with("http://") || text.starts_with("mailto:");
    if (!web) {
        log_.warning("Not a web address, not opened: " + text);
        return false;
    }
    if (SDL_OpenURL(text.c_str()) != 0) {
        log_.warning("Cannot open " + text + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace sdl
