/*
 * Matches the draws of two frames, judges how they differ, and does the box arithmetic that
 * reduces the differences to a few rectangles. ItemFinder pairs an item with its predecessor by id
 * and kind, and sameLook() then decides whether the pair differs; steady-frame counts, fades and
 * window covers build on that answer. Boxes of changed draws go through mergeAreas() first and
 * holdUncut() after it, which may grow them and merge again. DrawList supplies the reused items,
 * whose draw records have to be linked to their own copies with linkDraws().
 */
#include "platform/engine/draw_list.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Compares exactly, without a tolerance, so even the smallest movement counts as a different look.
bool sameAffine(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// Boxes this close are joined: two draws a few units apart are cheaper drawn as one.
constexpr float kJoinGap = 8;
// More boxes than this are drawn as the one box around them all.
constexpr size_t kMostAreas = 6;

// Up to this many are paired off down to kMostAreas.
constexpr size_t kMostPaired = 32;

Rect grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// An empty outer box holds nothing, so an item whose opaque box was left at its default hides
// nothing.
bool holds(const Rect& outer, const Rect& inner) {
    return outer.width > 0 && outer.height > 0 && outer.x <= inner.x && outer.y <= inner.y &&
           outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

// Boxes that do not meet give a width or height of 0, not a negative one.
Rect common(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width),
                y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float size(const Rect& r) {
    return r.width * r.height;
}

// Boxes that overlap or lie within kJoinGap of each other become one.
void joinNear(std::vector<Rect>& areas) {
    bool joined = true;
    // Starts over after a join, as the larger box may now reach one that was already passed over.
    // Boxes in one row at x 0 to 10 and 17 to 27 join, because the first grown by 8 ends at 18;
    // with a gap of exactly 8 they stay apart, since touching edges do not overlap.
    while (joined) {
        joined = false;
        for (size_t i = 0; i < areas.size() && !joined; ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
                if (overlaps(grown(areas[i], kJoinGap), areas[j])) {
                    areas[i] = unite(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<long>(j));
                    joined = true;
                    break;
                }
    }
}

}  // namespace

void drawItem(Renderer& renderer, const DrawItem& item) {
    if (item.kind == DrawItem::Kind::image)
        renderer.image(item.image);
    else
        renderer.text(item.text);
}

long coversArea(const DrawList& list, const Rect& area, size_t from) {
    // Searches from the back, so the topmost cover wins. The index is compared before it is
    // decremented, which lets the unsigned counter stop cleanly at 0; a `from` at or past the end
    // checks nothing.
    for (size_t i = list.size(); i-- > from;)
        if (holds(list[i].opaque, area)) return static_cast<long>(i);
    return -1;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Does not treat an empty box specially: a default one at the origin would stretch the result to
// 0, 0. Callers drop empty boxes first.
Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width);
    const float y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool DrawItem::sameLook(const DrawItem& o) const {
    if (kind != o.kind || outlined != o.outlined || (outlined && !(outline == o.outline)))
        return false;
    // The label, picture and outline are compared through the item's own copies, as the pointers
    // in the draw records differ between two items that look the same.
    if (kind == Kind::text)
        return sameAffine(text.transform, o.text.transform) && text.rect == o.text.rect &&
               text.color == o.text.color && label == o.label;
    return sameAffine(image.transform, o.image.transform) && image.rect == o.image.rect &&
           image.color == o.image.color && picture == o.picture &&
           image.sliceBorder == o.image.sliceBorder && image.sliceScale == o.image.sliceScale &&
           image.preserveAspect == o.image.preserveAspect &&
           image.coversWindow == o.image.coversWindow;
}

bool DrawItem::fadedFrom(const DrawItem& old) const {
    const auto colour = [](DrawItem& item) -> Color& {
        return item.kind == Kind::text ? item.text.color : item.image.color;
    };
    // Works on a copy that is given the old alpha: if it then looks like `old`, alpha was the only
    // difference. Going from 1 to 0.8 is a fade, while arriving at 0 or 1 is not, since the fade
    // is then over.
    DrawItem same = *this;
    const float now = colour(same).a;
    if (now <= 0 || now >= 1 || old.kind != kind) return false;
    colour(same).a = old.kind == Kind::text ? old.text.color.a : old.image.color.a;
    return same.sameLook(old);
}

long ItemFinder::find(size_t hint, const DrawItem& item) {
    if (hint < before_.size() && before_[hint].id == item.id && before_[hint].kind == item.kind)
        return static_cast<long>(hint);
    // The map is built at the first miss of the hint only, so frames whose items keep their order
    // never pay for it. `before` must not change while the finder is in use, or the stored indices
    // go stale.
    if (where_.empty())
        for (size_t i = 0; i < before_.size(); ++i) where_.emplace(before_[i].id, i);
    auto it = where_.find(item.id);
    if (it == where_.end()) return -1;
    // An object may show an image and a label; their ids differ, so this is the one.
    return before_[it->second].kind == item.kind ? static_cast<long>(it->second) : -1;
}

void countSteadyFrames(const DrawList& before, DrawList& after, int stillFor) {
    ItemFinder finder(before);
    size_t hint = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        DrawItem& item = after[i];
        const long at = finder.find(hint, item);
        item.steadyFrames = 0;
        item.likelyStill = false;
        if (at < 0) continue;
        // The next item is expected right after this match. An item that is new leaves the hint
        // alone, so the ones behind it still match directly.
        hint = static_cast<size_t>(at) + 1;
        const DrawItem& old = before[static_cast<size_t>(at)];
        // With `stillFor` 3, an item that stood for 5 frames and then changes colour gets 0 steady
        // frames but is likely still, and keeps that mark while it stays the same. If it changes
        // again one frame later, its count is only 1 and the mark goes.
        if (old.sameLook(item)) {
            item.steadyFrames = old.steadyFrames + 1;
            item.likelyStill = old.likelyStill;
        } else {
            // A draw that turned translucent where it stood is more likely fading than done.
            item.likelyStill = old.steadyFrames >= stillFor && !item.fadedFrom(old);
        }
    }
}

void DrawItem::linkDraws() {
    image.picture = picture ? &picture : nullptr;
    image.outline = outlined ? &outline : nullptr;
    text.text = &label;
    text.outline = outlined ? &outline : nullptr;
    image.element = text.element = id;
}

void holdUncut(std::vector<Rect>& areas, const DrawList& list) {
    // A box that grew may reach further items, so the pass repeats until no box grows. This ends
    // because a box grows only to take in boxes and items of a finite list.
    for (bool grew = true; grew;) {
        grew = false;
        for (Rect& area : areas)
            for (size_t i = 0; i < list.size(); ++i) {
                const DrawItem& item = list[i];
                if (item.cutsExactly || !overlaps(item.extent, area)) continue;
                // Hidden there by a later opaque colour, how it is cut does not show.
                if (coversArea(list, common(item.extent, area), i + 1) >= 0) continue;
                const Rect both = unite(area, item.extent);
                if (both == area) continue;
                area = both;
                grew = true;
            }
        if (grew) mergeAreas(areas);
    }
}

bool sameDraws(const DrawList& a, const DrawList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i].sameLook(b[i])) return false;
    return true;
}

// Looks for covers that are new or changed, then compares counts to find the ones that went: with
// two covers before and one of them kept, 2 differs from 1.
bool windowCoverChanged(const DrawList& before, const DrawList& after) {
    const auto covers = [](const DrawItem& item) {
        return item.kind == DrawItem::Kind::image && item.image.coversWindow;
    };
    ItemFinder finder(before);
    size_t kept = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (!covers(after[i])) continue;
        const long at = finder.find(i, after[i]);
        if (at < 0 || !covers(before[static_cast<size_t>(at)]) ||
            !before[static_cast<size_t>(at)].sameLook(after[i]))
            return true;
        ++kept;
    }
    size_t coveredBefore = 0;
    for (size_t i = 0; i < before.size(); ++i) coveredBefore += covers(before[i]);
    return coveredBefore != kept;
}

DrawItem& DrawList::add() {
    // A reused item still has the values of an earlier frame, so the caller has to set what it
    // relies on. Growing the vector may move the items, which invalidates earlier references and
    // the pointers that linkDraws() set.
    if (size_ == items_.size()) items_.emplace_back();
    return items_[size_++];
}

void mergeAreas(std::vector<Rect>& areas) {
    joinNear(areas);
    // A few too many: the two that grow least when joined go together, and so on, so that
    // boxes far apart stay apart. Many: one box around them all.
    while (areas.size() > kMostAreas && areas.size() <= kMostPaired) {
        size_t a = 0, b = 1;
        float least = std::numeric_limits<float>::max();
        // The cost of a pair is the area its joint box adds. For 10 by 10 boxes in one row, those
        // at x 0 and 30 add 400 - 200 = 200, those at x 0 and 100 add 1100 - 200 = 900, so the
        // nearer pair is joined.
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
                if (const float grows =
                        size(unite(areas[i], areas[j])) - size(areas[i]) - size(areas[j]);
                    grows < least) {
                    least = grows;
                    a = i;
                    b = j;
                }
        areas[a] = unite(areas[a], areas[b]);
        areas.erase(areas.begin() + static_cast<long>(b));
        joinNear(areas);
    }
    if (areas.size() > kMostAreas) {
        Rect all = areas[0];
        for (const Rect& r : areas) all = unite(all, r);
        areas.assign(1, all);
    }
}

}  // namespace engine
