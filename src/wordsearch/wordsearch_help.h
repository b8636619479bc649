#pragma once

#include "game/how_to_play.h"

namespace pairs::wordsearch {

// How the word search plays: its lines and its picture, a word found in a small grid.
HowToPlay help();

}  // namespace pairs::wordsearch
