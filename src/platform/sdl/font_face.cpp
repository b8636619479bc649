/*
 * Reads a font file through FreeType, measures lines of text and draws them into SDL surfaces.
 * Both go through layout(), which makes the pixel size current with useSize() and places the
 * glyphs that glyph() loads; renderLine() then has render() fill in their pixels. Each size keeps
 * its own glyphs, with boxes from the first measuring and coverage from the first drawing.
 * FreeType's face has one size at a time, which may lag behind the current one, so sizeFace() has
 * to run before a glyph is loaded.
 */
#include "platform/sdl/font_face.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/sdl/font_library.h"

namespace sdl {
namespace {

// glyph() and render() load with the same flags, so that the measured box and the drawn pixels
// come from the same hinting.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL | FT_LOAD_COLOR;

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
        // An invalid lead byte, or a sequence cut off by the end of the text, costs one byte, and
        // reading goes on at the next.
        if (length == 0 || i + length > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: for C3 A9, C3 & 1F is 3, and (3 << 6) | 29
        // (hexadecimal) is E9, é.
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back(c);
        i += length;
    }
    return out;
}

// Whole pixels from 1/64 pixel.
int floorPixels(long v) {
    // Masking rounds down below zero too, where a plain division would round towards zero: -1
    // becomes -64, so pixel -1 rather than 0.
    return static_cast<int>((v & -64) / 64);
}
int ceilPixels(long v) {
    return static_cast<int>(((v + 63) & -64) / 64);
}

unsigned long readFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                       unsigned long count) {
    auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
    const bool moved = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
    // A count of 0 asks only to move, and wants 0 back when that worked.
    if (count == 0) return moved ? 0 : 1;
    return moved ? std::fread(buffer, 1, count, file) : 0;
}

void closeFile(FT_Stream stream) {
    std::fclose(static_cast<std::FILE*>(stream->descriptor.pointer));
    stream->descriptor.pointer = nullptr;
}

}  // namespace

FontFace::FontFace() = default;

FontFace::~FontFace() {
    // This runs before the members are destroyed, so stream_ is still there when FreeType closes
    // the file through it.
    if (face_) fontLibrary()->doneFace(face_);
}

bool FontFace::open(const std::filesystem::path& file, std::string& error) {
    const FontLibrary* ft = fontLibrary();
    if (!ft) {
        error = SDL_GetError();
        return false;
    }
    // The old face goes before stream_ is replaced, since it closes its file through that stream.
    // The kept sizes hold glyph indices of the old face and go with it.
    if (face_) ft->doneFace(face_);
    face_ = nullptr;
    sizes_.clear();
    size_ = nullptr;
    facePx_ = 0;
    std::FILE* f = std::fopen(file.string().c_str(), "rb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    std::fseek(f, 0, SEEK_END);
    stream_ = std::make_unique<FT_StreamRec>();
    // ftell gives -1 on failure, which would turn into a huge unsigned size without the limit at
    // 0.
    stream_->size = static_cast<unsigned long>(std::max(0L, std::ftell(f)));
    stream_->descriptor.pointer = f;
    stream_->read = readFile;
    stream_->close = closeFile;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream_.get();
    // The face closes the stream, even when it fails to open.
    if (ft->openFace(ft->library, &args, 0, &face_) != 0) {
        face_ = nullptr;
        error = "not a font FreeType can read";
        return false;
    }
    // Sizes are asked for freely and the line metrics come from the outline scale, so a font of
    // fixed bitmaps is turned down. doneFace closes the file as well.
    if (!FT_IS_SCALABLE(face_)) {
        ft->doneFace(face_);
        face_ = nullptr;
        error = "not a scalable font";
        return false;
    }
    useSize(16);
    return true;
}

FontFace::Size& FontFace::useSize(int px) {
    if (size_ && size_->px == px) {
        size_->lastUsed = ++uses_;
        return *size_;
    }
    auto found = std::find_if(sizes_.begin(), sizes_.end(), [&](auto& s) { return s->px == px; });
    if (found == sizes_.end()) {
        // Dropping a size destroys its glyphs, and with them what a Line from layout() points to:
        // a Line is to be used up before another size is asked for.
        if (sizes_.size() >= kMostSizes)
            sizes_.erase(std::min_element(sizes_.begin(), sizes_.end(), [](auto& a, auto& b) {
                return a->lastUsed < b->lastUsed;
            }));
        auto added = std::make_unique<Size>();
        added->px = px;
        size_ = added.get();
        sizes_.push_back(std::move(added));
        // The face must have the new size before y_scale is read, as the scale belongs to the size
        // set.
        sizeFace();
        const FontLibrary* ft = fontLibrary();
        const FT_Fixed scale = face_->size->metrics.y_scale;
        // Font units times the scale give 1/64 pixel: an ascender of 1900 with 2048 units per em
        // at 16 px is 950, or 14.8 pixels, rounded up to 15. The descender is negative below the
        // baseline, so subtracting it adds its depth.
        size_->ascent = ceilPixels(ft->mulFix(face_->ascender, scale));
        size_->height = ceilPixels(ft->mulFix(face_->ascender - face_->descender, scale));
        size_->lineSkip = ceilPixels(ft->mulFix(face_->height, scale));
    } else {
        size_ = found->get();
    }
    size_->lastUsed = ++uses_;
    return *size_;
}

void FontFace::sizeFace() {
    if (facePx_ == size_->px) return;
    // The height is in 1/64 point; a width of 0 means the same as the height, and a resolution of
    // 0 means 72 dpi, where a point is a pixel.
    fontLibrary()->setCharSize(face_, 0, size_->px * 64, 0, 0);
    facePx_ = size_->px;
}

FontFace::Glyph* FontFace::glyph(char32_t c) {
    auto it = size_->glyphs.find(c);
    if (it != size_->glyphs.end()) return &it->second;
    const FontLibrary* ft = fontLibrary();
    sizeFace();
    Glyph g;
    g.index = ft->charIndex(face_, c);
    // A failed load is not remembered, so the next use tries again. A character the face lacks has
    // index 0 and loads the font's missing-glyph shape.
    if (ft->loadGlyph(face_, g.index, kLoadFlags) != 0) return nullptr;
    FT_GlyphSlot slot = face_->glyph;
    g.advance = slot->advance.x;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.rows = static_cast<int>(slot->bitmap.rows);
    if (g.left == 0 && g.top == 0 && g.width == 0 && g.rows == 0) {
        // No box preset with the outline: take it from the glyph's metrics.
        const FT_Glyph_Metrics& m = slot->metrics;
        g.left = floorPixels(m.horiBearingX);
        g.top = floorPixels(m.horiBearingY);
        // Both edges are rounded outward rather than the width alone: a bearing of 60 and a width
        // of 10 (1/64 pixel) reach from pixel 0 to 70/64, so 2 pixels and not 1.
        g.width = ceilPixels(m.horiBearingX + m.width) - g.left;
        g.rows = ceilPixels(m.height);
    }
    return &size_->glyphs.emplace(c, std::move(g)).first->second;
}

bool FontFace::render(Glyph& g) {
    if (g.rendered) return true;
    const FontLibrary* ft = fontLibrary();
    // Other sizes may have been loaded since this glyph was measured, so the face is set again.
    // The glyph has to belong to the current size.
    sizeFace();
    if (ft->loadGlyph(face_, g.index, kLoadFlags) != 0) return false;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && ft->renderGlyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& b = slot->bitmap;
    g.imageLeft = slot->bitmap_left;
    g.imageTop = slot->bitmap_top;
    g.imageWidth = static_cast<int>(b.width);
    g.imageRows = g.imageWidth == 0 ? 0 : static_cast<int>(b.rows);
    g.coverage.assign(static_cast<size_t>(g.imageWidth) * g.imageRows, 0);
    for (int y = 0; y < g.imageRows; ++y) {
        // Rows lie pitch bytes apart, which can be more than the width.
        const unsigned char* row = b.buffer + static_cast<long>(y) * b.pitch;
        unsigned char* out = g.coverage.data() + static_cast<size_t>(y) * g.imageWidth;
        // Gray is copied as it is. Mono has eight pixels to a byte, leftmost in the highest bit: x
        // = 9 tests 0x40 of byte 1. Of BGRA only alpha is kept, so coloured glyphs come out white.
        // Other modes leave the coverage at 0.
        if (b.pixel_mode == FT_PIXEL_MODE_GRAY)
            std::memcpy(out, row, static_cast<size_t>(g.imageWidth));
        else if (b.pixel_mode == FT_PIXEL_MODE_MONO)
            for (int x = 0; x < g.imageWidth; ++x)
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        else if (b.pixel_mode == FT_PIXEL_MODE_BGRA)
            for (int x = 0; x < g.imageWidth; ++x) out[x] = row[4 * x + 3];
    }
    g.rendered = true;
    return true;
}

FontFace::Line FontFace::layout(std::string_view text, int px) {
    const Size& size = useSize(px);
    Line line;
    long x = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = size.height;
    for (char32_t c : codePoints(text)) {
        if (c == U'\uFEFF') continue;
        Glyph* g = glyph(c);
        if (!g) continue;
        line.glyphs.push_back({g, x});
        // x adds up in 1/64 pixel and is floored only for placing, so that rounding does not build
        // up along the line.
        const int left = floorPixels(x) + g->left, top = size.ascent - g->top;
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + g->width);
        minY = std::min(minY, top);
        maxY = std::max(maxY, top + g->rows);
        x += g->advance;
    }
    // The pen's end counts too, so trailing spaces widen the line. If a first glyph reaches 2
    // pixels left of the origin, minX is -2 and xStart 2, which moves the whole line into the
    // surface.
    maxX = std::max(maxX, floorPixels(x));
    line.width = maxX - minX;
    line.height = maxY - minY;
    line.xStart = -minX;
    line.yStart = -minY;
    return line;
}

FontMetrics FontFace::metrics() {
    FontMetrics m;
    m.width = [this](std::string_view line, int px) { return layout(line, px).width; };
    m.lineSkip = [this](int px) { return useSize(px).lineSkip; };
    m.height = [this](int px) { return useSize(px).height; };
    return m;
}

SDL_Surface* FontFace::renderLine(std::string_view text, int px) {
    Line line = layout(text, px);
    if (line.width <= 0 || line.height <= 0) return nullptr;
    // layout() has made px the current size, so this is the ascent the line was measured with.
    const int ascent = size_->ascent;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, line.width, line.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // White with alpha 0: the loop below only has to add coverage to the alpha byte.
    SDL_FillRect(out, nullptr, 0x00ffffffu);
    auto* pixels = static_cast<uint32_t*>(out->pixels);
    const int pitch = out->pitch / 4;
    for (const Placed& p : line.glyphs) {
        Glyph& g = *p.glyph;
        if (!render(g)) continue;
        const int x0 = line.xStart + floorPixels(p.x) + g.imageLeft;
        const int y0 = line.yStart + ascent - g.imageTop;
        // The rendered bitmap may differ from the measured box, so both loops stay inside the
        // surface: with y0 = -2 drawing starts at the glyph's row 2.
        for (int y = std::max(0, -y0); y < g.imageRows && y0 + y < line.height; ++y) {
            const unsigned char* from = g.coverage.data() + static_cast<size_t>(y) * g.imageWidth;
            uint32_t* to = pixels + static_cast<long>(y0 + y) * pitch + x0;
            // Overlapping glyph edges combine bitwise, as the labels always have.
            for (int x = std::max(0, -x0); x < g.imageWidth && x0 + x < line.width; ++x)
                to[x] |= static_cast<uint32_t>(from[x]) << 24;
        }
    }
    return out;
}

std::u32string FontFace::missingGlyphs(std::string_view text) const {
    std::u32string missing;
    // Index 0 is FreeType's answer for a character without a glyph. One that occurs twice is
    // listed twice.
    for (char32_t c : codePoints(text))
        if (c != U'\n' && c != U'\r' && fontLibrary()->charIndex(face_, c) == 0)
            missing.push_back(c);
    return missing;
}

}  // namespace sdl
