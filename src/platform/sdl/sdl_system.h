#pragma once

#include <filesystem>
#include <string>

// What the game asks of the operating system outside the window.
namespace platform {

// The user's data folder for the game (XDG on Linux), created if missing; "" if unknown.
std::filesystem::path userDataDir();
// The folder the executable is in.
std::filesystem::path executableDir();
// The device's preferred language as a two-letter code ("pt"), or "" when unknown.
std::string preferredLanguage();
// False on a desktop system with no display to open a window on (no X11 or Wayland session,
// no video driver named in SDL_VIDEODRIVER): SDL would fall back to an invisible window.
bool hasDisplay();

}  // namespace platform
