#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/renderer.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui.h"

namespace engine {

// One thing a frame draws, kept by value so that the next frame can tell what changed.
struct DrawItem {
    enum class Kind { image, text };
    Kind kind = Kind::image;
    const Component* id = nullptr;  // the Image or Text it shows
    ImageDraw image;                // its pointers lead into this item
    TextDraw text;
    Picture picture;
    TextLook label;
    OutlineLook outline;
    bool outlined = false;
    // The canvas box it covers, as the renderer measured it; empty until measured.
    Rect extent{};
    Rect reach{};   // see Renderer::reach()
    Rect opaque{};  // see Renderer::opaqueBox()
    bool measured = false;
    bool cutsExactly = true;
    bool inPassing = false;  // see Renderer::inPassing()
    // Frames in a row it has looked as it does; whether it is likely to stay as it is (it
    // changed after standing still, a one-off change such as a new screen's colours, and has not
    // changed since); whether this frame keeps it in the layer.
    int steadyFrames = 0;
    bool likelyStill = false;
    bool layered = false;

    // Whether it changes any pixel: not when wholly transparent.
    bool shows() const { return (kind == Kind::image ? image.color.a : text.color.a) > 0; }
    // Whether it looks as `old` did but for its colour's alpha, now translucent.
    bool fadedFrom(const DrawItem& old) const;
    // Whether it puts the same pixels in the same place as `other`.
    bool sameLook(const DrawItem& other) const;
    // Points the draw records at this item's own copies (after it was copied or moved).
    void linkDraws();
};

// The draws of one frame in drawing order. Items are reused from frame to frame, so that a
// steady scene allocates nothing.
class DrawList {
public:
    void clear() { size_ = 0; }
    DrawItem& add();
    size_t size() const { return size_; }
    DrawItem& operator[](size_t i) { return items_[i]; }
    const DrawItem& operator[](size_t i) const { return items_[i]; }
    void swap(DrawList& other) {
        items_.swap(other.items_);
        std::swap(size_, other.size_);
    }

private:
    std::vector<DrawItem> items_;
    size_t size_ = 0;
};

// Finds the item of `before` that an item of a later frame continues (the same Image or
// Text), trying `hint` first: a frame's items mostly come in the order they came before.
class ItemFinder {
public:
    explicit ItemFinder(const DrawList& before) : before_(before) {}
    // Its index in `before`, or -1.
    long find(size_t hint, const DrawItem& item);

private:
    const DrawList& before_;
    std::unordered_map<const Component*, size_t> where_;
};

// Counts, for each item of `after`, the frames in a row it has looked as it does; an item
// that changed after `stillFor` steady frames is likely to stay still.
void countSteadyFrames(const DrawList& before, DrawList& after, int stillFor);

// What changed from `before` to `after`: the canvas boxes to draw again (each covering an item
// that appeared, went, moved or changed its look), or none when nothing did. `measure` fills an
// item's extent when it has none. Items of `after` that did not change take their extent from
// `before`. `wholeFrame` comes back set when only drawing everything is right: the items that
// stayed changed their order, or the boxes cover most of `canvas`.
struct Damage {
    std::vector<Rect> areas;
    bool wholeFrame = false;
};
template <class Measure>
Damage damageBetween(const DrawList& before, DrawList& after, Vec2 canvas, Measure&& measure);

// Whether both lists draw the same pixels.
bool sameDraws(const DrawList& a, const DrawList& b);
// Whether a draw that covers the window (ImageDraw::coversWindow) came, went or changed from
// `before` to `after`: only then must the window's margins, where areas never go, be redrawn.
bool windowCoverChanged(const DrawList& before, const DrawList& after);

// Boxes as few and as large as they need be: overlapping or nearby ones are joined.
void mergeAreas(std::vector<Rect>& areas);
// Grows each box to hold every item of `list` that reaches into it but cannot be cut.
void holdUncut(std::vector<Rect>& areas, const DrawList& list);

// The last item of `list` from `from` on whose opaque box holds all of `area`: it hides every
// item before it there; -1 when none does.
long coversArea(const DrawList& list, const Rect& area, size_t from = 0);

// Sends one item to the renderer.
void drawItem(Renderer& renderer, const DrawItem& item);

bool overlaps(const Rect& a, const Rect& b);
Rect unite(const Rect& a, const Rect& b);

}  // namespace engine

#include "platform/engine/draw_list_damage.h"
