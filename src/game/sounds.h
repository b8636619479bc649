#pragma once

#include "platform/engine/engine.h"

namespace pairs {

// Plays `clip` once unless the player turned the sound off (it is on until they do).
void playIfSoundOn(engine::Engine& engine, const engine::Sound& clip);

}  // namespace pairs
