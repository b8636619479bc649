#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sdl/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace sdl {

// One TrueType face, set to whatever pixel size it is asked for, through the font library
// (loaded when the first face opens).
class FontFace {
public:
    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    // False, with the reason in `error`, when the file cannot be opened as a font.
    bool open(const std::filesystem::path& file, std::string& error);
    explicit operator bool() const { return font_ != nullptr; }

    // The face at `px` pixels; setting a size drops its glyph cache, so it changes only here.
    TTF_Font* at(int px);
    // Measures with this face; valid while the face lives.
    FontMetrics metrics();
    // The characters of UTF-8 `text` that the face has no glyph for, in order; "" when none.
    std::u32string missingGlyphs(std::string_view text) const;

private:
    TTF_Font* font_ = nullptr;
    int px_ = 0;
};

}  // namespace sdl
