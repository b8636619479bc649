#include "platform/sdl/sdl_url_opener.h"

#include "platform/sdl/web_page.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace sdl {
namespace {

// On Linux SDL hands the page to xdg-open from a process of its own and reports success
// whether or not xdg-open exists; without it no browser can open anything.
bool launcherMissing() {
    if (std::string_view(SDL_GetPlatform()) != "Linux") return false;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;
        std::error_code ignored;
        const auto status =
            std::filesystem::status(std::filesystem::path(folder) / "xdg-open", ignored);
        using std::filesystem::perms;
        const perms run = perms::owner_exec | perms::group_exec | perms::others_exec;
        if (std::filesystem::is_regular_file(status) && (status.permissions() & run) != perms::none)
            return false;
    }
    return true;
}

}  // namespace

bool SdlUrlOpener::open(std::string_view url) {
    std::string text(url);
    bool web =
        text.starts_with("https://") || text.starts_with("http://") || text.starts_with("mailto:");
    if (!web) {
        log_.warning("Not a web address, not opened: " + text);
        return false;
    }
    if (inPage()) return openInNewTab(text);
    if (launcherMissing()) {
        log_.warning("Cannot open " + text + ": no xdg-open to start a browser with");
        return false;
    }
    if (SDL_OpenURL(text.c_str()) != 0) {
        log_.warning("Cannot open " + text + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace sdl
