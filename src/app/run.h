#pragma once

#include <optional>

#include "app/options.h"
#include "app/script.h"

namespace app {

// Builds the game's services and engine from the options and runs it, in a window or
// headless; returns the process's exit code.
int run(const Options& options, std::optional<ScriptPlayer> script);

}  // namespace app
