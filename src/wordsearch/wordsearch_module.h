#pragma once

#include "game/module.h"

namespace pairs {

// The word search: its scene and the `--generate wordsearch` command.
Module wordsearchModule();

}  // namespace pairs
