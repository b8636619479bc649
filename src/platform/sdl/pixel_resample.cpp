#include "platform/sdl/pixel_resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sdl {
namespace {

// Weights are whole numbers of 1/4096: along each axis a target pixel's weights sum to
// exactly kOne, so a plain colour stays exactly that colour.
constexpr int kWeightBits = 12;
constexpr int kOne = 1 << kWeightBits;

}  // namespace

Resampling::AxisTaps Resampling::axisTaps(float start, float length, int count, int limit) {
    AxisTaps axis;
    axis.first.reserve(count + 1);
    std::vector<std::pair<int, float>> out;
    const float step = length / count;
    for (int i = 0; i < count; ++i) {
        out.clear();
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
        for (auto& t : out) total += t.second;
        if (out.empty() || total <= 0)
            out = {{std::clamp(static_cast<int>(start), 0, limit - 1), 1}};
        if (total <= 0) total = 1;
        // Rounded to whole weights; what rounding lost or added goes to the heaviest tap.
        axis.first.push_back(static_cast<int>(axis.taps.size()));
        int sum = 0;
        size_t heaviest = axis.taps.size();
        for (auto& [index, w] : out) {
            int weight = static_cast<int>(w / total * kOne + 0.5f);
            if (axis.taps.size() == heaviest || weight > axis.taps[heaviest].weight)
                heaviest = axis.taps.size();
            axis.taps.push_back({index, weight});
            sum += weight;
        }
        axis.taps[heaviest].weight += kOne - sum;
    }
    axis.first.push_back(static_cast<int>(axis.taps.size()));
    return axis;
}

namespace {

// Every transparent pixel scales to transparent white, so for telling plain runs apart they
// are all that; no pixel is then transparent black, which marks a column of mixed pixels.
constexpr uint32_t kClear = 0x00ffffffu;
constexpr uint32_t kMixed = 0;

uint32_t plainValue(uint32_t p) {
    return (p >> 24) == 0 ? kClear : p;
}

uint32_t pack(uint64_t a, uint64_t r, uint64_t g, uint64_t b) {
    if (a == 0) return kClear;  // transparent white keeps edges clean when tinted
    // Rounded to the nearest, halves up, as exact division would: one division, not three;
    // a sum is never nearer a half than 1 / (2a), far more than the error of the product.
    const double perAlpha = 1.0 / static_cast<double>(a);
    auto channel = [&](uint64_t v) {
        return static_cast<uint32_t>(
            std::min(255.0, static_cast<double>(v) * perAlpha + 0.5 + 1e-12));
    };
    constexpr int wholeBits = 2 * kWeightBits;
    const uint64_t alpha =
        std::min<uint64_t>(255, (a + (uint64_t{1} << (wholeBits - 1))) >> wholeBits);
    return static_cast<uint32_t>(alpha) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

}  // namespace

void Resampling::resampleAcross(const uint32_t* line, CrossRow& out) const {
    const AxisTaps& columns = columns_;
    const int width = to_.width;
    out.sums.assign(static_cast<size_t>(width) * 4, 0);
    out.plain.assign(static_cast<size_t>(width), kMixed);
    uint32_t* sum = out.sums.data();
    for (int x = 0; x < width; ++x, sum += 4) {
        uint32_t a = 0, r = 0, g = 0, b = 0;
        uint32_t plain = plainValue(line[columns.taps[columns.first[x]].index]);
        for (int t = columns.first[x]; t < columns.first[x + 1]; ++t) {
            const uint32_t p = line[columns.taps[t].index];
            if (plainValue(p) != plain) plain = kMixed;
            const uint32_t w = static_cast<uint32_t>(columns.taps[t].weight);
            const uint32_t pa = p >> 24, wa = w * pa;
            a += wa;
            r += ((p >> 16) & 0xff) * wa;
            g += ((p >> 8) & 0xff) * wa;
            b += (p & 0xff) * wa;
        }
        sum[0] = a;
        sum[1] = r;
        sum[2] = g;
        sum[3] = b;
        out.plain[x] = plain;
    }
}

Resampling::Resampling(PixelRows& source, SourceRect from, const PixelView& target, PixelRect to)
    : source_(source), target_(target), to_(to) {
    if (to.width <= 0 || to.height <= 0 || from.width <= 0 || from.height <= 0) return;
    if (source.width() <= 0 || source.height() <= 0) return;
    // Separable: each source row is resampled across once, then target rows mix those rows.
    columns_ = axisTaps(from.x, from.width, to.width, source.width());
    rows_ = axisTaps(from.y, from.height, to.height, source.height());
    end_ = to.height;
}

int Resampling::firstSourceRow() const {
    return done() ? 0 : rows_.taps[rows_.first[next_]].index;
}

int Resampling::lastSourceRow(int rows) const {
    int last = 0;
    for (int y = next_; y < std::min(end_, next_ + rows); ++y)
        for (int t = rows_.first[y]; t < rows_.first[y + 1]; ++t)
            last = std::max(last, rows_.taps[t].index);
    return last;
}

bool Resampling::run(int count) {
    // The rows a target row mixes, with their weights.
    struct Mixed {
        const uint32_t* sums;
        const uint32_t* plain;
        uint64_t weight;
    };
    std::vector<Mixed> mixed;
    const PixelView& target = target_;
    const AxisTaps& rows = rows_;
    const PixelRect& to = to_;
    for (const int stop = std::min(end_, next_ + count); next_ < stop; ++next_) {
        const int y = next_;
        int ty = to.y + y;
        if (ty < 0 || ty >= target.height) continue;
        const int firstTap = rows.first[y], endTap = rows.first[y + 1];
        const int keepFrom = rows.taps[firstTap].index;
        std::erase_if(across_, [&](const CrossRow& r) { return r.index < keepFrom; });
        auto rowAt = [&](int index) {
            return std::find_if(across_.begin(), across_.end(),
                                [&](const CrossRow& r) { return r.index == index; });
        };
        for (int t = firstTap; t < endTap; ++t) {
            const int index = rows.taps[t].index;
            if (rowAt(index) != across_.end()) continue;
            const uint32_t* line = source_.row(index, keepFrom);
            if (!line) {
                next_ = end_;
                across_.clear();
                return false;
            }
            CrossRow& row = across_.emplace_back();
            row.index = index;
            resampleAcross(line, row);
        }
        mixed.clear();
        for (int t = firstTap; t < endTap; ++t) {
            const CrossRow& row = *rowAt(rows.taps[t].index);
            mixed.push_back(
                {row.sums.data(), row.plain.data(), static_cast<uint64_t>(rows.taps[t].weight)});
        }
        uint32_t* out = target.pixels + static_cast<size_t>(ty) * target.pitch;
        for (int x = 0; x < to.width; ++x) {
            int tx = to.x + x;
            if (tx < 0 || tx >= target.width) continue;
            // Where every tap reads one pixel the weights, which sum to one, give that pixel:
            // most of an enlarged picture, and all of a plain one.
            const uint32_t plain = mixed[0].plain[x];
            bool same = plain != kMixed;
            for (size_t m = 1; same && m < mixed.size(); ++m) same = mixed[m].plain[x] == plain;
            if (same) {
                out[tx] = plain;
                continue;
            }
            uint64_t a = 0, r = 0, g = 0, b = 0;
            for (const Mixed& m : mixed) {
                const uint64_t w = m.weight;
                const uint32_t* cross = m.sums + static_cast<size_t>(x) * 4;
                a += w * cross[0];
                r += w * cross[1];
                g += w * cross[2];
                b += w * cross[3];
            }
            out[tx] = pack(a, r, g, b);
        }
    }
    if (done()) across_.clear();
    return true;
}

void resample(PixelRows& source, SourceRect from, const PixelView& target, PixelRect to) {
    Resampling(source, from, target, to).run(to.height);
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
