/*
 * Declares the builder that shellModule pairs with the start-up scene's name.
 */
#pragma once

#include "platform/engine/engine.h"

namespace pairs {

void buildStartupScene(engine::Engine& engine);

}  // namespace pairs
