#include "platform/sdl/font_face.h"

#include <SDL.h>

#include "platform/sdl/font_library.h"

namespace sdl {
namespace {

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string codePoints(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back(c);
        i += length;
    }
    return out;
}

}  // namespace

FontFace::~FontFace() {
    if (font_) fontLibrary()->closeFont(font_);
}

bool FontFace::open(const std::filesystem::path& file, std::string& error) {
    const FontLibrary* ttf = fontLibrary();
    if (!ttf) {
        error = SDL_GetError();
        return false;
    }
    if (font_) ttf->closeFont(font_);
    px_ = 16;
    font_ = ttf->openFont(file.string().c_str(), px_);
    if (!font_) error = SDL_GetError();
    return font_ != nullptr;
}

TTF_Font* FontFace::at(int px) {
    if (px != px_) {
        fontLibrary()->setFontSize(font_, px);
        px_ = px;
    }
    return font_;
}

FontMetrics FontFace::metrics() {
    FontMetrics m;
    m.width = [this](std::string_view line, int px) {
        int w = 0, h = 0;
        std::string text(line);
        if (fontLibrary()->sizeUtf8(at(px), text.c_str(), &w, &h) != 0) return 0;
        return w;
    };
    m.lineSkip = [this](int px) { return fontLibrary()->fontLineSkip(at(px)); };
    m.height = [this](int px) { return fontLibrary()->fontHeight(at(px)); };
    return m;
}

std::u32string FontFace::missingGlyphs(std::string_view text) const {
    std::u32string missing;
    for (char32_t c : codePoints(text))
        if (c != U'\n' && c != U'\r' && !fontLibrary()->glyphIsProvided32(font_, c))
            missing.push_back(c);
    return missing;
}

}  // namespace sdl
