#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "game/language.h"
#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"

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

// How a puzzle module shows on the "Puzzles" screen: its name in the six languages, a picture,
// the scene its entry opens, and what the store knows of the player's progress in it.
struct PuzzleEntry {
    Localized name;
    std::string picture;
    std::string scene;
    // One short line in the language `code` ("Picture 3 of 8"); "" when nothing is stored.
    std::function<std::string(platform::PrefStore& store, std::string_view code)> progress;
};

// Everything one module adds to the game. Each module folder defines one function returning
// its entry (`Module memoryModule();` in memory/memory_module.h); the build lists the modules.
struct Module {
    std::string name;
    std::vector<SceneEntry> scenes;
    std::vector<Generator> generators;
    // Listed on the "Puzzles" screen when set.
    std::optional<PuzzleEntry> puzzle;
};

}  // namespace pairs
