/*
 * Cuts equal pieces by integer division and flips the row: for a 100 × 100 picture and side 3, row
 * 0 starts at y = 66.
 */
#include "sliding/picture_cut.h"

namespace pairs::sliding {

engine::Rect pieceSource(int width, int height, int side, int row, int column) {
    const int pieceWidth = width / side;
    const int pieceHeight = height / side;
    return {static_cast<float>(pieceWidth * column),
            static_cast<float>(pieceHeight * (side - 1 - row)), static_cast<float>(pieceWidth),
            static_cast<float>(pieceHeight)};
}

}  // namespace pairs::sliding
