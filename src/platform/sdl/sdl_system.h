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

}  // namespace platform
