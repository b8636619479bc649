// Anti-aliased shapes as signed distance functions: negative inside, in canvas pixels.
#pragma once

#include <functional>
#include <vector>

#include "image.h"

struct Vec {
    float x = 0, y = 0;
};

struct Shape {
    std::function<float(Vec)> distance;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // a box that holds the whole shape
};

// Rectangle with corners rounded by `radius` (clamped to half the shorter side).
Shape roundedRect(float x, float y, float w, float h, float radius);
Shape ellipse(float cx, float cy, float rx, float ry);
// Straight stroke of the given width with round ends.
Shape capsule(Vec a, Vec b, float width);
// Circular stroke from angle a0 to a1 (degrees, 0 pointing right, clockwise) with round ends.
Shape arc(Vec centre, float radius, float a0, float a1, float width);
// Closed polygon through the points (any winding, may be concave).
Shape polygon(std::vector<Vec> points);
// Star with `points` tips, outer and inner radius, first tip pointing up.
Shape star(Vec centre, float outer, float inner, int points);
// The shape turned by `degrees` (clockwise) about `pivot`.
Shape rotatedShape(Shape s, Vec pivot, float degrees);
// The shape grown outward by `by` pixels, which also rounds its corners.
Shape grownShape(Shape s, float by);

// Coverage of the shape's inside, or with `stroke` > 0 of a band that wide along its edge.
Mask coverage(const Shape& s, float stroke = 0);
