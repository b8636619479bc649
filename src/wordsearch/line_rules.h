#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/math.h"
#include "wordsearch/word_records.h"

// How a drawn bar between two letters is shaped, picked and matched to the level's words.
namespace pairs {

// A bar from cell startPosition to cell endPosition marks the word when its two ends are the
// word's first and last cells, in either order.
bool lineMatches(const wordData& data, int32_t startPosition, int32_t endPosition);

// Placement of a bar drawn from the centre `a` of one cell to the centre `b` of another.
struct BarShape {
    engine::Vec2 position;  // the midpoint
    engine::Vec2 size;      // length along the line, then thickness
    float rotation = 0;     // degrees about the axis facing the viewer
};
// `lineEndLength` cell widths are added to the length, so the ends cover both letters.
BarShape barBetween(engine::Vec2 a, engine::Vec2 b, float width, float lineEndLength,
                    float thickness);

// The index of the point nearest to `pointer`, the lowest index among equally near ones,
// or none when even that one is farther than `radius` (or there are no points).
std::optional<int32_t> nearestWithin(std::span<const engine::Vec2> points, engine::Vec2 pointer,
                                     float radius);

// A finished bar's name: its two cell indices joined by "-" ("12-47"), and back.
std::string lineName(int32_t start, int32_t end);
std::optional<std::pair<int32_t, int32_t>> lineEnds(std::string_view name);

}  // namespace pairs
