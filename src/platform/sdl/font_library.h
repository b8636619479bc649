#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace sdl {

// FreeType, loaded when the first font is opened rather than at process start, so that the
// window is shown before it is needed. The game sets its Latin text itself, which spares it a
// shaping library and the GLib stack beneath one.
struct FontLibrary {
    FT_Library library = nullptr;
    decltype(&FT_Open_Face) openFace;
    decltype(&FT_Done_Face) doneFace;
    decltype(&FT_Set_Char_Size) setCharSize;
    decltype(&FT_Get_Char_Index) charIndex;
    decltype(&FT_Load_Glyph) loadGlyph;
    decltype(&FT_Render_Glyph) renderGlyph;
    decltype(&FT_MulFix) mulFix;
};

// The library, loaded and started on the first call; none (SDL_GetError() says why) when it
// cannot be.
const FontLibrary* fontLibrary();
// Stops it, if it was started; every face must be closed first.
void closeFontLibrary();

}  // namespace sdl
