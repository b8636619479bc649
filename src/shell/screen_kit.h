#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/click.h"
#include "game/going_back.h"
#include "game/labels.h"
#include "game/language.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "shell/game_manager.h"

// The way every shell screen reaches the one GameManager.
namespace pairs {

// The one GameManager; none, with an error line naming `screen`, when there is none.
engine::Ref<GameManager> findGameManager(engine::Engine& engine, std::string_view screen);

}  // namespace pairs
