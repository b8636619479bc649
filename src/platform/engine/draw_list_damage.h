// The comparison of two frames' draws; included by draw_list.h.
#pragma once

namespace engine {

// Walks `after` once, carrying measurements over for unchanged items and collecting the old and
// new boxes of the others, then adds the boxes of items that went.
template <class Measure>
Damage damageBetween(const DrawList& before, DrawList& after, Vec2 canvas, Measure&& measure) {
    Damage damage;
    std::vector<bool> kept(before.size(), false);
    ItemFinder finder(before);
    long last = -1;
    size_t hint = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        DrawItem& item = after[i];
        const long at = finder.find(hint, item);
        if (at >= 0) {
            // Matches must come in rising order: A B C becoming B A C finds 1 and then 0, and the
            // changed stacking may show wherever the items overlap.
            if (at < last) damage.wholeFrame = true;
            last = at;
            hint = static_cast<size_t>(at) + 1;
            const DrawItem& old = before[static_cast<size_t>(at)];
            kept[static_cast<size_t>(at)] = true;
            // What showed in passing is drawn again as it shows at rest.
            if (old.sameLook(item) && old.measured && !old.inPassing) {
                item.extent = old.extent;
                item.reach = old.reach;
                item.opaque = old.opaque;
                item.cutsExactly = old.cutsExactly;
                item.inPassing = false;
                item.measured = true;
                continue;
            }
            if (old.measured) damage.areas.push_back(old.extent);
        }
        measure(item);
        damage.areas.push_back(item.extent);
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!kept[i] && before[i].measured) damage.areas.push_back(before[i].extent);
    // Must come before merging, as unite() would stretch a joint box to the position of an empty
    // one.
    std::erase_if(damage.areas, [](const Rect& r) { return r.width <= 0 || r.height <= 0; });
    mergeAreas(damage.areas);
    holdUncut(damage.areas, after);
    float covered = 0;
    // Merged boxes do not overlap, so the sum counts nothing twice. On a 1000 by 500 canvas, more
    // than 450000 square units means the whole frame.
    for (const Rect& r : damage.areas) covered += r.width * r.height;
    if (covered > 0.9f * canvas.x * canvas.y) damage.wholeFrame = true;
    return damage;
}

}  // namespace engine
