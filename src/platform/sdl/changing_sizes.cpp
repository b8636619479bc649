/*
 * Remembers, by element address, the sizes an element was last drawn at and the bakes it was drawn
 * from, and tells from them whether a bake can be reused or what size a new one should have.
 * drawn() notes this frame's size, the const queries compare with earlier draws, keep() stores a
 * bake, and endFrame() moves the noted size into the history. As the history moves only there, the
 * queries answer alike before and after drawn() in a frame.
 */
#include "platform/sdl/changing_sizes.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

constexpr float kMostShrink = 2;
constexpr float kMostEnlarge = 1.25f;

// Whether a side of `baked` pixels may be drawn at `shown`.
bool sideServes(int baked, int shown) {
    // A side baked at 100 serves shown sizes from 50 (100 <= 50 * 2) to 125 (100 * 1.25 >= 125).
    return baked >= shown ? baked <= shown * kMostShrink : baked * kMostEnlarge >= shown;
}

// How far a side of `baked` pixels is scaled to show `shown`.
float stretch(int baked, int shown) {
    // The logarithm weighs shrinking and enlarging alike: 200 shown at 100 and 50 shown at 100
    // both give 0.69.
    return std::fabs(std::log(static_cast<float>(baked) / static_cast<float>(shown)));
}

// The least size of the ladder (whole numbers nearest to powers of √2) that holds `side`.
int ladder(int side) {
    // The running step is not rounded itself, so errors do not add up. Rounded, it goes 1, 1, 2,
    // 3, 4, 6, 8, 11, 16: a side of 5 gives 6.
    float step = 1;
    while (std::lround(step) < side) step *= std::sqrt(2.0f);
    return static_cast<int>(std::lround(step));
}

}  // namespace

bool ChangingSizes::serves(PixelSize baked, PixelSize shown) {
    return sideServes(baked.width, shown.width) && sideServes(baked.height, shown.height);
}

bool ChangingSizes::changing(const void* element, PixelSize size) const {
    auto it = elements_.find(element);
    if (it == elements_.end()) return false;
    const Element& e = it->second;
    // After sizes 10 and 12, a second 12 still counts as changing because of `before`; a third
    // does not.
    return (e.timesDrawn > 0 && !(e.last == size)) || (e.timesDrawn > 1 && !(e.before == size));
}

bool ChangingSizes::holding(const void* element, PixelSize size) const {
    auto it = elements_.find(element);
    return it != elements_.end() && it->second.timesDrawn > 0 && it->second.last == size &&
           changing(element, size);
}

void ChangingSizes::drawn(const void* element, PixelSize size) {
    Element& e = elements_[element];
    e.now = size;
    e.seen = frame_;
}

const ElementBake* ChangingSizes::bakeFor(const void* element, const std::string& look,
                                          PixelSize size) const {
    return nearest(element, look, size, true);
}

const ElementBake* ChangingSizes::closestBake(const void* element, const std::string& look,
                                              PixelSize size) const {
    return nearest(element, look, size, false);
}

const ElementBake* ChangingSizes::nearest(const void* element, const std::string& look,
                                          PixelSize size, bool serving) const {
    auto it = elements_.find(element);
    if (it == elements_.end()) return nullptr;
    const ElementBake* best = nullptr;
    float bestStretch = 0;
    for (const ElementBake& b : it->second.bakes) {
        if (b.look != look || (serving && !serves(b.size, size))) continue;
        const float s =
            std::max(stretch(b.size.width, size.width), stretch(b.size.height, size.height));
        // The worse of the two sides decides, and on a tie the older bake stays.
        if (!best || s < bestStretch) {
            best = &b;
            bestStretch = s;
        }
    }
    return best;
}

PixelSize ChangingSizes::newBakeSize(const void* element, const std::string&,
                                     PixelSize size) const {
    auto it = elements_.find(element);
    const PixelSize drawn = it != elements_.end() ? it->second.last : PixelSize{};
    // A side that keeps its size (a tile turning keeps its height) is baked as it shows; the
    // sides that change go up the ladder together, so that they step at the same frames.
    const bool widthStays = size.width == drawn.width, heightStays = size.height == drawn.height;
    const int longest = std::max(widthStays ? 0 : size.width, heightStays ? 0 : size.height);
    // One factor for both sides keeps their proportions: 24 × 12 with both changing gives 32 / 24,
    // so 32 × 16. When neither side changes, the 1 avoids a division by zero.
    const double step = longest > 0 ? static_cast<double>(ladder(longest)) / longest : 1;
    auto up = [&](int side) { return static_cast<int>(std::ceil(side * step)); };
    return {widthStays ? size.width : up(size.width), heightStays ? size.height : up(size.height)};
}

void ChangingSizes::keep(const void* element, ElementBake bake) {
    Element& e = elements_[element];
    auto same = [&](const ElementBake& b) {
        if (b.look != bake.look || !(b.size == bake.size) || b.parts.size() != bake.parts.size())
            return false;
        for (size_t i = 0; i < b.parts.size(); ++i) {
            const PixelRect &p = b.parts[i].to, &q = bake.parts[i].to;
            if (p.x != q.x || p.y != q.y || p.width != q.width || p.height != q.height)
                return false;
        }
        return true;
    };
    // Taking out the equal bake and adding it again makes it the latest, so that bakes in use
    // outlast the others. This comes before the move, as `same` reads `bake`.
    std::erase_if(e.bakes, same);
    e.bakes.push_back(std::move(bake));
    if (e.bakes.size() > kBakesKept) e.bakes.erase(e.bakes.begin());
}

void ChangingSizes::endFrame() {
    for (auto it = elements_.begin(); it != elements_.end();) {
        Element& e = it->second;
        // An element not drawn in this frame keeps its history, which counts draws rather than
        // frames. `before` must take `last` before that is overwritten.
        if (e.seen == frame_) {
            e.before = e.last;
            e.last = e.now;
            e.timesDrawn = std::min(e.timesDrawn + 1, 2);
        }
        if (frame_ - e.seen > kForgottenAfter)
            it = elements_.erase(it);
        else
            ++it;
    }
    ++frame_;
}

}  // namespace sdl
