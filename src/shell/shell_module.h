#pragma once

#include "game/module.h"

namespace pairs {

// The start-up scene, the menu, records, settings, extra-mode entry and consent screens.
Module shellModule();

}  // namespace pairs
