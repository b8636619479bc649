/*
 * Implements the blurring, resampling, rotation, growing and blending of grids placed on a canvas.
 * The templates serve masks and pictures alike, since both float and Pixel offer the sums and
 * scalings they need. Operations that widen a grid also move its origin, so the content stays
 * where it was on the canvas. Pictures stay premultiplied throughout, which lets all four channels
 * be treated the same way.
 */
#include "image.h"

#include <cmath>
#include <tuple>

namespace {

template <typename T>
T zero() {
    return T{};
}

// One box pass of radius r along rows (horizontal) or columns; the grid grows by r each side.
template <typename T>
Grid<T> boxPass(const Grid<T>& in, int r, bool horizontal) {
    // Keeps a running sum: each step adds the sample entering the window, writes the mean, then
    // subtracts the one leaving, so the cost does not depend on r. Samples outside the line count
    // as zero. With r = 1, a lone value 3 at x becomes 1, 1, 1 at x - 1 to x + 1.
    int len = horizontal ? in.w : in.h;
    int lines = horizontal ? in.h : in.w;
    Grid<T> out = horizontal ? Grid<T>(in.x - r, in.y, in.w + 2 * r, in.h)
                             : Grid<T>(in.x, in.y - r, in.w, in.h + 2 * r);
    float scale = 1.0f / (2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        auto src = [&](int k) -> T {
            if (k < 0 || k >= len) return zero<T>();
            return horizontal ? in.at(k, line) : in.at(line, k);
        };
        T sum = zero<T>();
        for (int k = -2 * r; k < 0; ++k) sum = sum + src(k);
        for (int o = 0; o < len + 2 * r; ++o) {
            // Window of output o covers input [o - 2r, o].
            sum = sum + src(o);
            T value = sum * scale;
            if (horizontal) {
                out.at(o, line) = value;
            } else {
                out.at(line, o) = value;
            }
            sum = sum - src(o - 2 * r);
        }
    }
    return out;
}

template <typename T>
Grid<T> blurGrid(const Grid<T>& m, float sigma) {
    // Too small a blur to matter: the grid comes back unchanged and does not grow.
    if (sigma < 0.3f) return m;
    // A box of radius r has variance r(r + 1) / 3, so three passes give r(r + 1). Solving that for
    // sigma squared yields this radius: sigma 2 gives 1.56, rounded to 2. The grid ends up 3r
    // larger on each side.
    int r = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    Grid<T> g = m;
    for (int pass = 0; pass < 3; ++pass) g = boxPass(g, r, true);
    for (int pass = 0; pass < 3; ++pass) g = boxPass(g, r, false);
    return g;
}

// Weighs 1 at 0 and 0 at every other whole number, with slightly negative lobes between 1 and 2,
// for example -0.0625 at 1.5.
float catmullRom(float x) {
    x = std::fabs(x);
    if (x < 1) return 1.5f * x * x * x - 2.5f * x * x + 1;
    if (x < 2) return -0.5f * x * x * x + 2.5f * x * x - 4 * x + 2;
    return 0;
}

// Resamples along one axis from `inLen` to `outLen` samples.
Image resampleAxis(const Image& in, int outLen, bool horizontal) {
    int inLen = horizontal ? in.w : in.h;
    int lines = horizontal ? in.h : in.w;
    Image out = horizontal ? Image(in.x, in.y, outLen, in.h) : Image(in.x, in.y, in.w, outLen);
    float scale = static_cast<float>(outLen) / inLen;
    // When shrinking, the filter is stretched to cover all the input that falls into one output
    // pixel. Halving 4 samples gives support 2, and output 0 is centred at 0.5 / 0.5 - 0.5 = 0.5,
    // midway between inputs 0 and 1.
    float support = std::max(1.0f, 1.0f / scale);
    for (int o = 0; o < outLen; ++o) {
        float centre = (o + 0.5f) / scale - 0.5f;
        int k0 = static_cast<int>(std::floor(centre - 2 * support));
        int k1 = static_cast<int>(std::ceil(centre + 2 * support));
        std::vector<std::pair<int, float>> taps;
        float total = 0;
        for (int k = k0; k <= k1; ++k) {
            float wgt = catmullRom((k - centre) / support);
            if (wgt == 0) continue;
            // Taps beyond the ends reuse the edge pixel, so borders do not fade out.
            int kk = std::clamp(k, 0, inLen - 1);
            taps.push_back({kk, wgt});
            total += wgt;
        }
        for (int line = 0; line < lines; ++line) {
            Pixel sum;
            for (auto [k, wgt] : taps) sum += (horizontal ? in.at(k, line) : in.at(line, k)) * wgt;
            // Dividing by the weight total keeps flat areas at their exact level.
            sum = sum * (1 / total);
            // The negative lobes can overshoot. Alpha is clamped first because it is the upper
            // limit for each premultiplied colour channel.
            sum.a = std::clamp(sum.a, 0.0f, 1.0f);
            sum.r = std::clamp(sum.r, 0.0f, sum.a);
            sum.g = std::clamp(sum.g, 0.0f, sum.a);
            sum.b = std::clamp(sum.b, 0.0f, sum.a);
            if (horizontal) {
                out.at(o, line) = sum;
            } else {
                out.at(line, o) = sum;
            }
        }
    }
    return out;
}

// Takes index coordinates, where whole numbers are pixel centres. Neighbours outside the grid read
// as zero, which softens the edges of a rotated picture.
template <typename T>
T bilinear(const Grid<T>& g, float fx, float fy) {
    int i = static_cast<int>(std::floor(fx)), j = static_cast<int>(std::floor(fy));
    float tx = fx - i, ty = fy - j;
    auto px = [&](int a, int b) -> T {
        if (a < 0 || b < 0 || a >= g.w || b >= g.h) return zero<T>();
        return g.at(a, b);
    };
    T top = px(i, j) * (1 - tx) + px(i + 1, j) * tx;
    T bottom = px(i, j + 1) * (1 - tx) + px(i + 1, j + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

template <typename T>
Grid<T> rotateGrid(const Grid<T>& g, float degrees) {
    if (std::fabs(degrees) < 0.01f || g.empty()) return g;
    float rad = degrees * 3.14159265f / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    float hw = g.w / 2.0f, hh = g.h / 2.0f;
    float ow = std::fabs(c) * g.w + std::fabs(s) * g.h;
    float oh = std::fabs(s) * g.w + std::fabs(c) * g.h;
    // The two spare pixels leave room for the rounded origin and the soft edge.
    int w = static_cast<int>(std::ceil(ow)) + 2, h = static_cast<int>(std::ceil(oh)) + 2;
    float cx = g.x + hw, cy = g.y + hh;
    Grid<T> out(static_cast<int>(std::floor(cx - w / 2.0f)),
                static_cast<int>(std::floor(cy - h / 2.0f)), w, h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            float dx = out.x + i + 0.5f - cx, dy = out.y + j + 0.5f - cy;
            // Works backwards, turning each output pixel's offset from the centre by the opposite
            // angle to find its source, so no output pixel is left as a hole.
            float sx = c * dx + s * dy, sy = -s * dx + c * dy;
            out.at(i, j) = bilinear(g, sx + hw - 0.5f, sy + hh - 0.5f);
        }
    }
    return out;
}

}  // namespace

Mask blurred(const Mask& m, float sigma) {
    return blurGrid(m, sigma);
}
Image blurred(const Image& m, float sigma) {
    return blurGrid(m, sigma);
}

Mask dilated(const Mask& m, float radius) {
    int r = static_cast<int>(std::ceil(radius)) + 1;
    Mask out(m.x - r, m.y - r, m.w + 2 * r, m.h + 2 * r);
    std::vector<std::tuple<int, int, float>> kernel;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            // Full weight inside the pen, falling to 0 over a pixel at its rim. Radius 1 gives 1
            // at the centre, 0.5 one pixel away and about 0.09 diagonally.
            float wgt = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
            if (wgt > 0) kernel.push_back({dx, dy, wgt});
        }
    }
    for (int j = 0; j < m.h; ++j) {
        for (int i = 0; i < m.w; ++i) {
            float v = m.at(i, j);
            if (v <= 0) continue;
            for (auto [dx, dy, wgt] : kernel) {
                float& o = out.at(i + r + dx, j + r + dy);
                // Takes the maximum, not the sum, so overlapping pen marks never exceed the source
                // coverage.
                o = std::max(o, v * wgt);
            }
        }
    }
    return out;
}

Image resized(const Image& img, int w, int h) {
    // An empty source or target gives a blank image, which also keeps resampleAxis from dividing
    // by zero.
    if (img.empty() || w <= 0 || h <= 0) return Image(img.x, img.y, std::max(w, 0), std::max(h, 0));
    Image across = img.w == w ? img : resampleAxis(img, w, true);
    return across.h == h ? across : resampleAxis(across, h, false);
}

Image rotated(const Image& img, float degrees) {
    return rotateGrid(img, degrees);
}
Mask rotated(const Mask& m, float degrees) {
    return rotateGrid(m, degrees);
}

Mask alphaOf(const Image& img) {
    Mask m(img.x, img.y, img.w, img.h);
    for (size_t k = 0; k < img.v.size(); ++k) m.v[k] = img.v[k].a;
    return m;
}

Box inkBox(const Mask& m, float threshold) {
    // Starts inside out, so the first inked pixel sets all four sides and a mask without ink
    // leaves the box empty.
    Box b{m.w, m.h, 0, 0};
    for (int j = 0; j < m.h; ++j) {
        for (int i = 0; i < m.w; ++i) {
            if (m.at(i, j) <= threshold) continue;
            b.x0 = std::min(b.x0, i);
            b.y0 = std::min(b.y0, j);
            b.x1 = std::max(b.x1, i + 1);
            b.y1 = std::max(b.y1, j + 1);
        }
    }
    if (b.empty()) return {};
    return {b.x0 + m.x, b.y0 + m.y, b.x1 + m.x, b.y1 + m.y};
}

void blendImage(Image& dst, const Image& src, float opacity, const Mask* clip) {
    // Only the overlap of both grids is visited. A clip mask has to cover that whole overlap,
    // because it is indexed without a range check.
    int i0 = std::max(src.x, dst.x), j0 = std::max(src.y, dst.y);
    int i1 = std::min(src.x + src.w, dst.x + dst.w), j1 = std::min(src.y + src.h, dst.y + dst.h);
    for (int j = j0; j < j1; ++j) {
        for (int i = i0; i < i1; ++i) {
            float k = opacity;
            if (clip) k *= clip->at(i - clip->x, j - clip->y);
            Pixel s = src.at(i - src.x, j - src.y) * k;
            if (s.a <= 0) continue;
            Pixel& d = dst.at(i - dst.x, j - dst.y);
            d = s + d * (1 - s.a);
        }
    }
}
