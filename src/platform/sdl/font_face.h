#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/text_layout.h"

struct SDL_Surface;
typedef struct FT_FaceRec_* FT_Face;
struct FT_StreamRec_;

namespace sdl {

// One TrueType face at whatever pixel size it is asked for, through FreeType (loaded when the
// first face opens). A line is set glyph after glyph on the face's hinted advances, unkerned:
// the Latin scripts of the game's languages need no shaping, and labels keep the look they have
// always had. Glyphs are kept for the kMostSizes sizes used last, so that a label that changes
// every frame (a clock) and one fitted by trying sizes load and hint none of them again.
class FontFace {
public:
    static constexpr size_t kMostSizes = 12;

    FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    // False, with the reason in `error`, when the file cannot be opened as a font.
    bool open(const std::filesystem::path& file, std::string& error);
    explicit operator bool() const { return face_ != nullptr; }

    // Measures with this face; valid while the face lives.
    FontMetrics metrics();
    // One line of UTF-8 `text` at `px` pixels, white with the glyphs' coverage in alpha, as
    // wide as metrics().width says; none when nothing in it shows.
    SDL_Surface* renderLine(std::string_view text, int px);
    // The characters of UTF-8 `text` that the face has no glyph for, in order; "" when none.
    std::u32string missingGlyphs(std::string_view text) const;
    // How many sizes keep their glyphs now.
    size_t sizesKept() const { return sizes_.size(); }

private:
    struct Glyph {
        unsigned index = 0;
        long advance = 0;  // 1/64 pixel
        // The box the glyph's outline fills, from its origin on the baseline (top upwards).
        int left = 0, top = 0, width = 0, rows = 0;
        bool rendered = false;
        int imageLeft = 0, imageTop = 0, imageWidth = 0, imageRows = 0;
        std::vector<unsigned char> coverage;  // imageWidth × imageRows
    };
    struct Placed {
        Glyph* glyph;
        long x;  // origin, 1/64 pixel
    };
    struct Line {
        std::vector<Placed> glyphs;
        int width = 0, height = 0, xStart = 0, yStart = 0;
    };

    struct Size {
        int px = 0;
        int ascent = 0, height = 0, lineSkip = 0;
        long lastUsed = 0;
        std::unordered_map<char32_t, Glyph> glyphs;
    };

    // The size that measures and renders from now on; the one used longest ago goes beyond
    // kMostSizes.
    Size& useSize(int px);
    // FreeType's face set to the current size, before a glyph is loaded.
    void sizeFace();
    Glyph* glyph(char32_t c);
    bool render(Glyph& g);
    Line layout(std::string_view text, int px);

    // The file is read as glyphs are needed rather than mapped whole.
    std::unique_ptr<FT_StreamRec_> stream_;
    FT_Face face_ = nullptr;
    // The pixel size FreeType's face is set to (0: none yet).
    int facePx_ = 0;
    std::vector<std::unique_ptr<Size>> sizes_;
    Size* size_ = nullptr;
    long uses_ = 0;
};

}  // namespace sdl
