#pragma once

#include <functional>
#include <string>

#include "testing/headless_game.h"

namespace pairs::shell_test {

// Options for a run whose start-up opens `scene` instead of the consent screen or the menu.
inline headless::HeadlessOptions opening(const std::string& scene) {
    headless::HeadlessOptions o;
    o.openScene = scene;
    return o;
}

// Start-up, then the frame on which the opened screen starts.
inline void launch(headless::HeadlessGame& game) {
    game.start();
    game.step(2);
}

// The scenes the shell leads to that other parts of the game build; stand-ins if absent.
inline void standInGameScenes(headless::HeadlessGame& game) {
    for (const char* name : {"Memory game", "Memory game levels"})
        if (!game.engine().hasScene(name))
            game.engine().registerScene(name, [](engine::Engine&) {});
}

// A tap on the element, then the frame on which the scene it asked for loads.
inline bool tapAndSettle(headless::HeadlessGame& game, std::string_view element) {
    const bool tapped = game.tap(element);
    game.step();
    return tapped;
}

}  // namespace pairs::shell_test
