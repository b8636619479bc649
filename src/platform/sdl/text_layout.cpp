/*
 * Breaks a label's text into lines and picks the pixel size at which the block fits its box.
 * labelRequest() turns canvas units into the pixel sizes and limits of a LayoutRequest, and
 * layoutText() works from such a request and the font's measures. Each size tried is laid out
 * afresh by layoutAt(), since the words may wrap into other lines at another size. No state is
 * kept between calls.
 */
#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/renderer.h"
#include "platform/engine/ui.h"

namespace sdl {
namespace {

// The parts are views into `text`, which must outlive them. There is at least one part, so empty
// text still makes a line, and a trailing separator adds an empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (true) {
        size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

void wrapParagraph(std::string_view paragraph, int px, int maxWidth, const FontMetrics& m,
                   std::vector<std::string>& out) {
    std::string line;
    for (std::string_view word : split(paragraph, ' ')) {
        if (word.empty()) continue;
        // The first word is taken unmeasured, so one wider than maxWidth cannot leave an empty
        // line before it.
        if (line.empty()) {
            line = word;
            continue;
        }
        std::string candidate = line + ' ' + std::string(word);
        if (m.width(candidate, px) <= maxWidth) {
            line = std::move(candidate);
        } else {
            out.push_back(std::move(line));
            line = word;
        }
    }
    out.push_back(std::move(line));
}

TextBlock layoutAt(std::string_view text, int px, const LayoutRequest& r, const FontMetrics& m) {
    TextBlock block;
    block.fontPx = px;
    for (std::string_view paragraph : split(text, '\n')) {
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (r.wrap && r.maxWidth > 0)
            wrapParagraph(paragraph, px, r.maxWidth, m, block.lines);
        else
            block.lines.emplace_back(paragraph);
    }
    for (auto& line : block.lines) block.width = std::max(block.width, m.width(line, px));
    block.lineStep = std::max(1, static_cast<int>(std::lround(m.lineSkip(px) * r.lineSpacing)));
    // The last line takes the font's full height, the others a step: three lines of height 22 and
    // step 24 fill 22 + 2 * 24 = 70.
    block.height = m.height(px) + block.lineStep * static_cast<int>(block.lines.size() - 1);
    return block;
}

bool fits(const TextBlock& b, const LayoutRequest& r) {
    return b.width <= r.maxWidth && b.height <= r.maxHeight;
}

}  // namespace

LayoutRequest labelRequest(const engine::TextLook& t, float width, float height, float scaleX,
                           float scaleY) {
    LayoutRequest request;
    request.fontPx = std::max(1, static_cast<int>(std::lround(t.fontSize * scaleX)));
    request.minFontPx = std::max(1, static_cast<int>(std::lround(t.minFontSize * scaleX)));
    request.wrap = t.wrap;
    request.shrinkToFit = t.shrinkToFit;
    request.lineSpacing = t.lineSpacing;
    // The small addition keeps a product that rounding left just under a whole number, such as
    // 119.9999, from losing a pixel.
    if (t.wrap || t.shrinkToFit)
        request.maxWidth = static_cast<int>(std::floor(width * scaleX + 0.01f));
    if (t.shrinkToFit) request.maxHeight = static_cast<int>(std::floor(height * scaleY + 0.01f));
    return request;
}

TextBlock layoutText(std::string_view text, const LayoutRequest& r, const FontMetrics& m) {
    int px = std::max(1, r.fontPx);
    TextBlock block = layoutAt(text, px, r, m);
    if (!r.shrinkToFit || fits(block, r)) return block;
    int low = std::clamp(r.minFontPx, 1, px);
    if (low == px) return block;
    // Larger sizes never fit where a smaller one does not, so the largest fit is a bisection.
    TextBlock best = layoutAt(text, low, r, m);
    // Even the smallest size overflows, and is returned all the same.
    if (!fits(best, r)) return best;
    int high = px - 1;
    while (low < high) {
        // `low` fits and `best` is its layout throughout. Rounding up makes low 12, high 13 try
        // 13; rounding down would try 12 for ever.
        int mid = (low + high + 1) / 2;
        TextBlock tried = layoutAt(text, mid, r, m);
        if (fits(tried, r)) {
            low = mid;
            best = std::move(tried);
        } else {
            high = mid - 1;
        }
    }
    return best;
}

}  // namespace sdl
