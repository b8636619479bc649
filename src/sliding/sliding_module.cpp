#include "sliding/sliding_module.h"

#include "game/scene_names.h"
#include "sliding/sliding_scene.h"

namespace pairs {

Module slidingModule() {
    return {.name = "sliding", .scenes = {{scenes::slidingPuzzle, buildSlidingPuzzleScene}}};
}

}  // namespace pairs
