/*
 * Holds the arithmetic and text rules for bars, free of scene objects. nearestWithin picks the
 * cell under a pointer, barBetween places the bar between two cells, and lineMatches compares its
 * ends with a word. lineName and lineEnds are inverses for cell indices, so a line can be
 * recovered from its bar's name.
 */
#include "wordsearch/line_rules.h"

#include <charconv>
#include <cmath>

namespace pairs {

bool lineMatches(const wordData& data, int32_t s, int32_t e) {
    return s != e && (s == data.startPosition || e == data.startPosition) &&
           (s == data.endPosition || e == data.endPosition);
}

BarShape barBetween(engine::Vec2 a, engine::Vec2 b, float width, float lineEndLength,
                    float thickness) {
    BarShape bar;
    // From (0, 0) to (30, 40) with width 10 and lineEndLength 0.5, the length is 50 + 5 = 55,
    // centred on (15, 20), so each end reaches 2.5 beyond its centre.
    bar.size = {engine::distance(a, b) + width * lineEndLength, thickness};
    bar.position = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    // The factor turns radians into degrees: a line straight along positive y gives 90.
    bar.rotation = std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
    return bar;
}

std::optional<int32_t> nearestWithin(std::span<const engine::Vec2> points, engine::Vec2 pointer,
                                     float radius) {
    std::optional<int32_t> best;
    float bestDistance = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const float d = engine::distance(points[i], pointer);
        if (!best || d < bestDistance) {
            best = static_cast<int32_t>(i);
            bestDistance = d;
        }
    }
    // A point exactly at the radius still counts.
    if (best && bestDistance > radius) return std::nullopt;
    return best;
}

std::string lineName(int32_t start, int32_t end) {
    return std::to_string(start) + "-" + std::to_string(end);
}

std::optional<std::pair<int32_t, int32_t>> lineEnds(std::string_view name) {
    const size_t dash = name.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto number = [](std::string_view text) -> std::optional<int32_t> {
        int32_t v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars stops at the first character that doesn't fit, so the end is compared too:
        // "47x" is refused rather than read as 47.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            return std::nullopt;
        return v;
    };
    const auto s = number(name.substr(0, dash)), e = number(name.substr(dash + 1));
    if (!s || !e) return std::nullopt;
    return std::pair{*s, *e};
}

}  // namespace pairs
