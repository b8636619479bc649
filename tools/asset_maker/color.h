// Colours as the recipes write them, and premultiplied pixels as the painter stores them.
#pragma once

#include <optional>
#include <string>

// Straight (not premultiplied) colour, every channel from 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

// Premultiplied colour: what images hold, so that blending and resampling stay linear.
struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;

    Pixel operator+(const Pixel& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Pixel operator-(const Pixel& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Pixel operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Pixel& operator+=(const Pixel& o) { return *this = *this + o; }
};

// Premultiplies a straight colour.
inline Pixel premultiply(const Color& c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Linear mix of two colours, t from 0 (a) to 1 (b).
Color mix(const Color& a, const Color& b, float t);

// Reads "#rgb", "#rrggbb", "#rrggbbaa", "R,G,B", "R,G,B,A" (0 to 255) or a name (white, black,
// none), followed by modifiers: "+N" mixes N% of white in, "-N" N% of black, "@A" sets alpha.
std::optional<Color> parseColor(const std::string& text);
