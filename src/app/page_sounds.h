#pragma once

#include <filesystem>

#include "platform/engine/log.h"

namespace app {

// The browser build carries its sounds as the recipe they are made from, not as WAV files
// (half a megabyte less for a first visit): this makes them, into `assets`/sounds, the same
// as the asset maker does. Built into the browser's program only.
void makePageSounds(const std::filesystem::path& assets, engine::Log& log);

}  // namespace app
