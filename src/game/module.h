#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "game/language.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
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

// One input of a player who knows the answer, in canvas units: a tap where `from` is `to`,
// a drag from one to the other, or with `waitOnly` no input; then `frames` frames for the
// game to answer.
struct SolvingMove {
    engine::Vec2 from;
    engine::Vec2 to;
    int frames = 4;
    bool waitOnly = false;
};

// A tap on the centre of `target`, or a drag from it to `to`.
inline SolvingMove tapOn(const engine::Object& target, int frames = 4) {
    const engine::Vec2 at = target.rect().canvasCentre();
    return {at, at, frames};
}
inline SolvingMove dragOnto(const engine::Object& from, const engine::Object& to, int frames = 4) {
    return {from.rect().canvasCentre(), to.rect().canvasCentre(), frames};
}

// The button called `name` when it is shown and takes presses.
inline engine::Object* pressable(engine::Engine& engine, std::string_view name) {
    engine::Object* o = engine.find(name);
    auto* button = o ? o->getComponent<engine::Button>() : nullptr;
    return button && button->interactable ? o : nullptr;
}

// A log line that marks an end the player reached (a level won, a record): what it counts,
// and how the line starts (with `whole`, the whole line).
struct Milestone {
    std::string what;
    std::string lineStart;
    bool whole = false;
};

// How the random-input driver plays a module's scene to its end now and then, to reach the
// level-ups and completions random taps rarely do.
struct Solver {
    // The next move in the scene as it stands; none when the scene is not this module's or
    // nothing is left to do in it.
    std::function<std::optional<SolvingMove>(engine::Engine&)> nextMove;
    std::vector<Milestone> milestones;
};

// Everything one module adds to the game. Each module folder defines one function returning
// its entry (`Module memoryModule();` in memory/memory_module.h); the build lists the modules.
struct Module {
    std::string name;
    std::vector<SceneEntry> scenes;
    std::vector<Generator> generators;
    // Listed on the "Puzzles" screen when set.
    std::optional<PuzzleEntry> puzzle;
    std::optional<Solver> solver;
};

}  // namespace pairs
