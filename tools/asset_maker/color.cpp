/*
 * Turns a recipe's colour text into a straight colour. parseColor cuts the text at its modifiers,
 * gives the front part to parseBase, which passes "#" forms on to parseHex, and then applies the
 * modifiers through mix. Text that does not parse yields an empty optional, not a substitute
 * colour.
 */
#include "color.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

// Accepts `s` only if strtof consumes all of it. Empty text needs its own test, because its
// unmoved end pointer would look like full consumption.
bool parseNumber(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

std::optional<Color> parseHex(const std::string& hex) {
    std::string h = hex;
    // Doubles each digit: "f80" becomes "ff8800".
    if (h.size() == 3) h = {h[0], h[0], h[1], h[1], h[2], h[2]};
    if (h.size() != 6 && h.size() != 8) return std::nullopt;
    for (char c : h) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    auto byte = [&](size_t i) { return std::strtol(h.substr(i, 2).c_str(), nullptr, 16) / 255.0f; };
    return Color{byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 1.0f};
}

std::optional<Color> parseBase(const std::string& s) {
    if (s == "white") return Color{1, 1, 1, 1};
    if (s == "black") return Color{0, 0, 0, 1};
    if (s == "none" || s == "transparent") return Color{0, 0, 0, 0};
    if (!s.empty() && s[0] == '#') return parseHex(s.substr(1));
    std::vector<float> parts;
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        float v = 0;
        if (!parseNumber(s.substr(start, comma - start), v)) return std::nullopt;
        parts.push_back(v / 255.0f);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
    return Color{parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 1.0f};
}

}  // namespace

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

std::optional<Color> parseColor(const std::string& text) {
    // Searching from index 1 leaves the first character to the base colour. Modifiers apply left
    // to right: "#000+50@51" mixes to a 0.5 grey, then sets alpha to 51/255 = 0.2.
    size_t mod = text.find_first_of("+-@", 1);
    auto base = parseBase(text.substr(0, mod));
    if (!base) return std::nullopt;
    Color c = *base;
    while (mod != std::string::npos) {
        size_t next = text.find_first_of("+-@", mod + 1);
        float v = 0;
        if (!parseNumber(text.substr(mod + 1, next - mod - 1), v)) return std::nullopt;
        char kind = text[mod];
        if (kind == '@') {
            c.a = v / 255.0f;
        } else {
            // mix would pull alpha towards 1 as well, so the old value is put back.
            float alpha = c.a;
            c = mix(c, kind == '+' ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1}, v / 100.0f);
            c.a = alpha;
        }
        mod = next;
    }
    return c;
}
