#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace pairs {

// A scene a module adds, with the builder that makes it.
struct SceneEntry {
    std::string name;
    engine::SceneBuilder build;
};

// A command-line generator (`pairs --generate NAME ARGS...`): runs without a window or the
// store, prints its output to `out` and what is wrong to `err` (one line), and returns the
// process's exit code: 0, 2 for a bad argument, 1 when it could not generate.
struct Generator {
    std::string name;
    std::function<int(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)>
        run;
};

// Everything one module adds to the game. Each module folder defines one function returning
// its entry (`Module memoryModule();` in memory/memory_module.h); the build lists the modules.
struct Module {
    std::string name;
    std::vector<SceneEntry> scenes;
    std::vector<Generator> generators;
};

}  // namespace pairs
