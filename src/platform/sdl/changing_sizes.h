#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/baked_images.h"

namespace sdl {

// A size in pixels: of a draw, or of a bake.
struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A bake an element was drawn from: its size and where the picture's parts lie in it.
struct ElementBake {
    std::string look;  // the picture, its parts and tint
    PixelSize size;
    std::vector<BakedPart> parts;
};

// The sizes elements are drawn at, so that a picture whose size changes from frame to frame (a
// tile turning, a card popping in) is not baked again on every frame of it. The rule: an
// element drawn at another size than either of the last two times it was drawn (the top of an
// overshoot shows one size twice) is changing size, and is drawn scaled from the nearest of its
// recent bakes of the same look that it shrinks at most 2× (more aliases) and enlarges at most
// 1.25× (more blurs); without one, from a new bake whose sides are rounded up on a ladder of
// sizes √2 apart, so that a growth from nothing makes a handful of bakes. Drawn at one size
// three times running, it is baked at that size, as at rest.
class ChangingSizes {
public:
    // Elements not drawn for this many frames are forgotten.
    static constexpr long kForgottenAfter = 300;
    // Bakes remembered per element (of its picture and of its outline's).
    static constexpr size_t kBakesKept = 12;

    // Whether a bake of `baked` pixels may be drawn at `shown`.
    static bool serves(PixelSize baked, PixelSize shown);
    // Whether `element`, drawn at `size`, is changing size in this frame.
    bool changing(const void* element, PixelSize size) const;
    // Whether `element`, changing size, is drawn at `size` as in the frame before: coming to
    // rest there, it is baked at that size once drawn at it once more.
    bool holding(const void* element, PixelSize size) const;
    // `element` is drawn at `size` in this frame.
    void drawn(const void* element, PixelSize size);
    // The element's recent bake of `look` that serves `size`; none when a new one must be
    // baked.
    const ElementBake* bakeFor(const void* element, const std::string& look, PixelSize size) const;
    // The element's recent bake of `look` nearest to `size`, however far it must be scaled;
    // none when it has none.
    const ElementBake* closestBake(const void* element, const std::string& look,
                                   PixelSize size) const;
    // The size to bake anew for `element` drawn at `size`: a side that stays is baked as it
    // shows, the others are rounded up together on the ladder.
    PixelSize newBakeSize(const void* element, const std::string& look, PixelSize size) const;
    // `element` was drawn from `bake`.
    void keep(const void* element, ElementBake bake);
    void endFrame();

private:
    const ElementBake* nearest(const void* element, const std::string& look, PixelSize size,
                               bool serving) const;
    struct Element {
        PixelSize before, last, now;  // as drawn the two times before this frame, and in it
        int timesDrawn = 0;           // before this frame, up to 2
        long seen = -1;
        std::vector<ElementBake> bakes;  // the latest last
    };
    std::unordered_map<const void*, Element> elements_;
    long frame_ = 0;
};

}  // namespace sdl
