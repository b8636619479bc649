#pragma once

#include <vector>

#include "game/module.h"

namespace app {

// Every module the build was made with, in registration order (the list is the build's).
std::vector<pairs::Module> gameModules();

}  // namespace app
