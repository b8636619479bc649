#include "platform/sdl/font_library.h"

#include <SDL.h>

namespace sdl {
namespace {

struct Loaded {
    void* object = nullptr;
    bool failed = false;
    decltype(&FT_Init_FreeType) init = nullptr;
    decltype(&FT_Done_FreeType) done = nullptr;
    FontLibrary functions{};
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

template <class F>
bool find(void* object, const char* name, F& into) {
    into = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    return into != nullptr;
}

}  // namespace

const FontLibrary* fontLibrary() {
    Loaded& l = loaded();
    FontLibrary& f = l.functions;
    if (f.library) return &f;
    if (l.failed) return nullptr;
    if (!l.object) l.object = SDL_LoadObject("libfreetype.so.6");
    bool ok =
        l.object && find(l.object, "FT_Init_FreeType", l.init) &&
        find(l.object, "FT_Done_FreeType", l.done) && find(l.object, "FT_Open_Face", f.openFace) &&
        find(l.object, "FT_Done_Face", f.doneFace) &&
        find(l.object, "FT_Set_Char_Size", f.setCharSize) &&
        find(l.object, "FT_Get_Char_Index", f.charIndex) &&
        find(l.object, "FT_Load_Glyph", f.loadGlyph) &&
        find(l.object, "FT_Render_Glyph", f.renderGlyph) && find(l.object, "FT_MulFix", f.mulFix);
    if (ok && l.init(&f.library) != 0) {
        SDL_SetError("FreeType did not start");
        f.library = nullptr;
        ok = false;
    }
    if (!ok) {
        l.failed = true;
        return nullptr;
    }
    return &f;
}

void closeFontLibrary() {
    Loaded& l = loaded();
    if (l.functions.library) l.done(l.functions.library);
    // The library stays loaded: starting it again is cheap, loading it again is not.
    l.functions.library = nullptr;
    l.failed = false;
}

}  // namespace sdl
