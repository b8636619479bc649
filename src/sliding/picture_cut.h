#pragma once

#include "platform/engine/math.h"

namespace pairs::sliding {

// The pixels of a width × height picture that the piece at (row, column) of a side × side
// board shows, measured from the picture's lower-left corner; rows count from the top. When
// the picture is not a multiple of side, its rightmost columns and topmost rows stay unseen.
engine::Rect pieceSource(int width, int height, int side, int row, int column);

}  // namespace pairs::sliding
