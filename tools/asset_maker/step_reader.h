// What the drawing steps share: reading a step's words and options, paints, outlines,
// shadows and mask helpers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "color.h"
#include "image.h"
#include "recipe.h"

// Reads the words of one resolved step; the first bad word is reported and turns ok() false.
class Reader {
public:
    explicit Reader(const Step& s) : s_(s) {}

    bool ok() const { return ok_; }
    void fail(const std::string& message) {
        if (ok_) report(s_.where, s_.op + ": " + message);
        ok_ = false;
    }
    size_t count() const { return s_.args.size(); }
    bool has(const std::string& key) const { return s_.opts.count(key) > 0; }

    std::string word(size_t k) {
        if (k < s_.args.size()) return s_.args[k];
        fail("missing word " + std::to_string(k + 1));
        return {};
    }
    float arg(size_t k) { return number(word(k), "word " + std::to_string(k + 1)); }
    std::string str(const std::string& key, const std::string& def) const {
        return has(key) ? s_.opts.at(key) : def;
    }
    float num(const std::string& key, float def) {
        return has(key) ? number(s_.opts.at(key), key) : def;
    }
    Color color(const std::string& key, Color def) {
        return has(key) ? colorOf(s_.opts.at(key), key) : def;
    }
    Color colorOf(const std::string& text, const std::string& what) {
        auto c = parseColor(text);
        if (!c) fail(what + ": not a colour: " + text);
        return c.value_or(Color{});
    }
    float number(const std::string& text, const std::string& what) {
        char* end = nullptr;
        float v = std::strtof(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size())
            fail(what + ": not a number: " + text);
        return v;
    }
    // "N1,…,Nn,COLOUR" (for shadow= and outline=); false when the option is absent.
    bool numbersThenColor(const std::string& key, int n, float* nums, Color& c) {
        if (!has(key)) return false;
        std::string rest = s_.opts.at(key);
        for (int k = 0; k < n; ++k) {
            size_t comma = rest.find(',');
            if (comma == std::string::npos) {
                fail(key + ": expected " + std::to_string(n) + " numbers and a colour");
                return false;
            }
            nums[k] = number(rest.substr(0, comma), key);
            rest = rest.substr(comma + 1);
        }
        c = colorOf(rest, key);
        return ok_;
    }

private:
    const Step& s_;
    bool ok_ = true;
};

// A solid colour or a two-colour gradient over a box, scaled by an opacity.

struct Paint {
    enum Kind { Solid, Vertical, Horizontal, Radial };
    Color a, b;
    Kind kind = Solid;
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    float opacity = 1;

    Color operator()(float x, float y) const {
        Color c = a;
        if (kind != Solid) {
            float t = 0;
            if (kind == Vertical) t = (y - y0) / std::max(1.0f, y1 - y0);
            if (kind == Horizontal) t = (x - x0) / std::max(1.0f, x1 - x0);
            if (kind == Radial) {
                float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
                float r = std::max(1.0f, std::max(x1 - x0, y1 - y0) / 2);
                t = std::hypot(x - cx, y - cy) / r;
            }
            c = mix(a, b, std::clamp(t, 0.0f, 1.0f));
        }
        c.a *= opacity;
        return c;
    }
};

// Outline bands of a step: outline= (inner ring) and outline2= (outer ring), widths and colours.
struct Outlines {
    float w1 = 0, w2 = 0;
    Color c1, c2;
    float outer() const { return std::max(w1, w2); }
};

// A plain colour at the given opacity.
Paint solid(Color c, float opacity);
// fill= and optional fill2= / grad= of a step, spread over the given box.
Paint readPaint(Reader& r, Color def, float x0, float y0, float x1, float y1, float opacity);
// outline= and outline2= of a step (zero widths when absent).
Outlines readOutlines(Reader& r);
// Source-over blend of the paint through the mask (and the clip, if any).
void blend(Image& canvas, const Mask& m, const Mask* clip, const Paint& p);
// The mask shifted by whole pixels.
Mask moved(Mask m, int dx, int dy);
// Draws shadow=DX,DY,BLUR,C of a step from the given silhouette; nothing when absent.
void drawShadow(Reader& r, Image& canvas, const Mask& silhouette, const Mask* clip, float opacity);
// Keeps, per pixel, the larger coverage of `dst` and `src` (dst spans the canvas).
void maxInto(Mask& dst, const Mask& src);
// The smallest box holding both.
Box unite(Box a, Box b);
