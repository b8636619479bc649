#include "platform/sdl/pixel_resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sdl {
namespace {

struct Tap {
    int index;
    float weight;
};

// For each of `count` target pixels, the source pixels (with weights summing to 1) that make
// it, along one axis: areas when shrinking, a tent when enlarging.
std::vector<std::vector<Tap>> axisTaps(float start, float length, int count, int limit) {
    std::vector<std::vector<Tap>> taps(count);
    float step = length / count;
    for (int i = 0; i < count; ++i) {
        auto& out = taps[i];
        if (step >= 1) {
            float lo = start + i * step, hi = lo + step;
            for (int s = static_cast<int>(std::floor(lo)); s < static_cast<int>(std::ceil(hi));
                 ++s) {
                float w = std::min(hi, s + 1.0f) - std::max(lo, static_cast<float>(s));
                if (w > 0) out.push_back({std::clamp(s, 0, limit - 1), w});
            }
        } else {
            float centre = start + (i + 0.5f) * step - 0.5f;
            // Stay inside the source part, so a cut picture shows nothing of its neighbours.
            centre = std::clamp(centre, start, std::max(start, start + length - 1));
            int s = static_cast<int>(std::floor(centre));
            float f = centre - s;
            out.push_back({std::clamp(s, 0, limit - 1), 1 - f});
            if (f > 0) out.push_back({std::clamp(s + 1, 0, limit - 1), f});
        }
        float total = 0;
        for (auto& t : out) total += t.weight;
        if (total > 0)
            for (auto& t : out) t.weight /= total;
        if (out.empty()) out.push_back({std::clamp(static_cast<int>(start), 0, limit - 1), 1});
    }
    return taps;
}

struct Premultiplied {
    float a = 0, r = 0, g = 0, b = 0;
};

Premultiplied unpack(uint32_t p) {
    float a = (p >> 24) / 255.0f;
    return {a, ((p >> 16) & 0xff) * a, ((p >> 8) & 0xff) * a, (p & 0xff) * a};
}

uint32_t pack(const Premultiplied& c) {
    if (c.a <= 0) return 0x00ffffffu;  // transparent white keeps edges clean when tinted
    auto channel = [&](float v) {
        return static_cast<uint32_t>(std::clamp(std::lround(v / c.a), 0L, 255L));
    };
    uint32_t a = static_cast<uint32_t>(std::clamp(std::lround(c.a * 255), 0L, 255L));
    return a << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

}  // namespace

void resample(PixelRows& source, SourceRect from, const PixelView& target, PixelRect to) {
    if (to.width <= 0 || to.height <= 0 || from.width <= 0 || from.height <= 0) return;
    if (source.width() <= 0 || source.height() <= 0) return;
    auto columns = axisTaps(from.x, from.width, to.width, source.width());
    auto rows = axisTaps(from.y, from.height, to.height, source.height());
    std::vector<const uint32_t*> lines;
    for (int y = 0; y < to.height; ++y) {
        int ty = to.y + y;
        if (ty < 0 || ty >= target.height) continue;
        lines.clear();
        for (const Tap& row : rows[y]) {
            const uint32_t* line = source.row(row.index, rows[y].front().index);
            if (!line) return;
            lines.push_back(line);
        }
        for (int x = 0; x < to.width; ++x) {
            int tx = to.x + x;
            if (tx < 0 || tx >= target.width) continue;
            Premultiplied sum;
            for (size_t r = 0; r < lines.size(); ++r) {
                const Tap& row = rows[y][r];
                const uint32_t* line = lines[r];
                for (const Tap& column : columns[x]) {
                    float w = row.weight * column.weight;
                    Premultiplied c = unpack(line[column.index]);
                    sum.a += c.a * w;
                    sum.r += c.r * w;
                    sum.g += c.g * w;
                    sum.b += c.b * w;
                }
            }
            target.pixels[static_cast<size_t>(ty) * target.pitch + tx] = pack(sum);
        }
    }
}

void resample(const PixelView& source, SourceRect from, const PixelView& target, PixelRect to) {
    ViewRows rows(source);
    resample(rows, from, target, to);
}

void tintPixels(const PixelView& target, uint8_t r, uint8_t g, uint8_t b) {
    if (r == 255 && g == 255 && b == 255) return;
    for (int y = 0; y < target.height; ++y) {
        uint32_t* line = target.pixels + static_cast<size_t>(y) * target.pitch;
        for (int x = 0; x < target.width; ++x) {
            uint32_t p = line[x];
            uint32_t pr = ((p >> 16) & 0xff) * r / 255, pg = ((p >> 8) & 0xff) * g / 255,
                     pb = (p & 0xff) * b / 255;
            line[x] = (p & 0xff000000u) | pr << 16 | pg << 8 | pb;
        }
    }
}

bool allOpaque(const PixelView& view) {
    for (int y = 0; y < view.height; ++y) {
        const uint32_t* line = view.pixels + static_cast<size_t>(y) * view.pitch;
        for (int x = 0; x < view.width; ++x)
            if ((line[x] >> 24) != 0xff) return false;
    }
    return true;
}

}  // namespace sdl
