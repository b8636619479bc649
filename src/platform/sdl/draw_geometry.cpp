/*
 * Computes where pictures and text blocks land in an element's space. imageQuads() gives one quad
 * for a plain colour or an unsliced picture, fitted by fitAspect() when the aspect is kept; a
 * sliced one has element and source cut into the same 3 × 3 grid, so that the corners keep their
 * scale while the middle stretches. alignBlock() reads an alignment's number as a row and a column
 * of three.
 */
#include "platform/sdl/draw_geometry.h"

#include <algorithm>

namespace sdl {
namespace {

using engine::Rect;

// The whole source fitted into the element, placed along the element's pivot.
Rect fitAspect(const Rect& r, const Rect& source) {
    if (source.width <= 0 || source.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    float sourceAspect = source.width / source.height;
    // The pivot is the origin of this space, so x = -50 with width 200 puts it at 0.25. A square
    // source in 200 × 100 becomes 100 wide at -50 + 100 * 0.25 = -25, with the pivot still a
    // quarter in.
    float pivotX = -r.x / r.width, pivotY = -r.y / r.height;
    Rect out = r;
    if (r.width / r.height > sourceAspect) {
        out.width = r.height * sourceAspect;
        out.x = r.x + (r.width - out.width) * pivotX;
    } else {
        out.height = r.width / sourceAspect;
        out.y = r.y + (r.height - out.height) * pivotY;
    }
    return out;
}

}  // namespace

QuadList imageQuads(const engine::ImageDraw& d) {
    QuadList list;
    const engine::Picture* p = d.picture;
    if (!p || p->textureWidth <= 0 || p->textureHeight <= 0) {
        list.add({d.rect});
        return list;
    }
    float tw = static_cast<float>(p->textureWidth), th = static_cast<float>(p->textureHeight);
    const Rect& s = p->source;
    auto u = [&](float x) { return x / tw; };
    // Source y grows upward and v downward: in a texture 100 high, y = 0 gives v = 1.
    auto v = [&](float y) { return (th - y) / th; };

    float border = std::min({d.sliceBorder, s.width / 2, s.height / 2});
    if (border <= 0) {
        Rect at = d.preserveAspect ? fitAspect(d.rect, s) : d.rect;
        list.add({at, u(s.x), u(s.x + s.width), v(s.y), v(s.y + s.height)});
        return list;
    }
    const Rect& r = d.rect;
    // With half the element as the limit, opposite borders meet but do not overlap: 20 in a width
    // of 30 becomes 15, and the empty middle column is skipped below.
    float bx = std::min(border * d.sliceScale, r.width / 2);
    float by = std::min(border * d.sliceScale, r.height / 2);
    float xs[4] = {r.x, r.x + bx, r.x + r.width - bx, r.x + r.width};
    float ys[4] = {r.y, r.y + by, r.y + r.height - by, r.y + r.height};
    float sx[4] = {s.x, s.x + border, s.x + s.width - border, s.x + s.width};
    float sy[4] = {s.y, s.y + border, s.y + s.height - border, s.y + s.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            list.add({cell, u(sx[col]), u(sx[col + 1]), v(sy[row]), v(sy[row + 1])});
        }
    }
    return list;
}

int horizontalColumn(engine::TextAlign align) {
    return static_cast<int>(align) % 3;
}

Rect alignBlock(const Rect& r, float width, float height, engine::TextAlign align) {
    int column = horizontalColumn(align);
    // Value 5 is row 1, column 2: middle right.
    int row = static_cast<int>(align) / 3;  // 0 upper, 1 middle, 2 lower
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - width) / 2 : r.x + r.width - width;
    float top = r.y + r.height;
    float y = row == 0 ? top - height : row == 1 ? r.y + (r.height - height) / 2 : r.y;
    return {x, y, width, height};
}

}  // namespace sdl
