#pragma once

#include "game/how_to_play.h"

namespace pairs::sliding {

// How the sliding puzzle plays: its lines and its picture, a piece sliding into the gap.
HowToPlay help();

}  // namespace pairs::sliding
