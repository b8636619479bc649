#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct TextLook;
}

namespace sdl {

// How a font measures at a pixel size; the layout asks nothing else of it.
struct FontMetrics {
    std::function<int(std::string_view line, int px)> width;
    std::function<int(int px)> lineSkip;
    std::function<int(int px)> height;
};

struct LayoutRequest {
    int fontPx = 16;
    int minFontPx = 8;
    bool wrap = true;
    bool shrinkToFit = false;
    int maxWidth = 0;  // pixels; wrapping and fitting use it
    int maxHeight = 0;
    float lineSpacing = 1;
};

// Lines of a label at the size it is drawn, and the block they fill.
struct TextBlock {
    std::vector<std::string> lines;
    int fontPx = 0;
    int width = 0;
    int height = 0;
    int lineStep = 0;
};

// What drawing `label` in a box of `width` × `height` canvas units asks of the layout, at
// `scaleX` × `scaleY` pixels a unit: its sizes in pixels, and only the limits the label uses.
LayoutRequest labelRequest(const engine::TextLook& label, float width, float height, float scaleX,
                           float scaleY);

// Splits at explicit line breaks, wraps at spaces to maxWidth (a word longer than the width
// keeps its own line) and, when shrinking, takes the largest size down to minFontPx that fits.
TextBlock layoutText(std::string_view text, const LayoutRequest& request,
                     const FontMetrics& metrics);

}  // namespace sdl
