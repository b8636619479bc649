#pragma once

#include <array>

#include "platform/engine/math.h"
#include "platform/engine/renderer.h"
#include "platform/engine/ui.h"

namespace sdl {

// A rectangle in the element's space (y up) and the part of the texture it shows, in
// texture coordinates from 0 to 1 with v growing downward as SDL samples them.
struct Quad {
    engine::Rect local;
    float uLeft = 0, uRight = 0, vBottom = 0, vTop = 0;
};

struct QuadList {
    std::array<Quad, 9> quads;
    int count = 0;
    void add(const Quad& q) { quads[count++] = q; }
};

// The quads that draw `draw`: one for a whole or cut picture (fitted when it keeps its
// aspect), up to nine for a sliced border, one without texture for a plain colour.
QuadList imageQuads(const engine::ImageDraw& draw);

// Where a block of `width` by `height` sits inside `rect` for an alignment.
engine::Rect alignBlock(const engine::Rect& rect, float width, float height,
                        engine::TextAlign align);

// 0 for left, 1 for centre, 2 for right.
int horizontalColumn(engine::TextAlign align);

}  // namespace sdl
