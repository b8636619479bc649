#pragma once

#include <cstdint>

#include "platform/engine/ref.h"
#include "platform/engine/resources.h"

namespace pairs {

// One level of the sliding puzzle.
struct puzzle {
    engine::Picture image;
    // The picture is cut into size × size pieces.
    int32_t size = 0;
};

// One movable piece.
struct tile {
    // The slot where the piece belongs in the solved picture.
    engine::ObjectRef originalBaseTile;
    engine::ObjectRef mainTile;
    // Its place in the solved picture, from 1 in reading order.
    int32_t number = 0;
};

}  // namespace pairs
