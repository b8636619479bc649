#pragma once

#include "game/how_to_play.h"

namespace pairs {

// How the memory game plays: the fixed levels' race, or with `extra` the extra mode's
// count-down and the points it carries from level to level.
HowToPlay memoryHelp(bool extra);

}  // namespace pairs
