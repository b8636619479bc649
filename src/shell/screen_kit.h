#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "shell/game_manager.h"

// The few pieces every shell screen uses: the stored language, localised pictures, button
// labels and the way to the one GameManager.
namespace pairs {

// The stored interface language code; "" when none is stored.
std::string currentLanguage(engine::Engine& engine);

// The packaged picture `base` followed by the stored language code ("titulo_" -> titulo_de).
engine::Picture localizedPicture(engine::Engine& engine, std::string_view base);

// Gives the button's own image the localised picture of `base`.
void setLocalizedPicture(const engine::Button& button, std::string_view base);

// The button's label: the text of its first child; none when that child has no text.
engine::Text* buttonLabel(const engine::Button& button);

// Sets the button's label; a button without one keeps what it shows.
void setButtonLabel(const engine::Button& button, std::string text);

// The one GameManager; none, with an error line naming `screen`, when there is none.
engine::Ref<GameManager> findGameManager(engine::Engine& engine, std::string_view screen);

// A click handler that calls `operation` on the manager for as long as it exists.
std::function<void()> callManager(engine::Ref<GameManager> manager,
                                  void (GameManager::*operation)());

// A click handler that loads `scene`.
std::function<void()> loadSceneOnClick(engine::Engine& engine, std::string scene);

}  // namespace pairs
