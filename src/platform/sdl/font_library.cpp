/*
 * Gives the program one shared, started FreeType and its functions. The first fontLibrary() call
 * has bind() fill in the function pointers and then starts the library; later calls return the
 * same table. All state sits in the one Loaded object, where a non-null functions.library means
 * started. closeFontLibrary() ends that, and a later call starts it again.
 */
#include "platform/sdl/font_library.h"

#include <SDL.h>

namespace sdl {
namespace {

struct Loaded {
    void* object = nullptr;
    // Set after a failed load or start, so that later calls give up at once instead of searching
    // for the library again.
    bool failed = false;
    decltype(&FT_Init_FreeType) init = nullptr;
    decltype(&FT_Done_FreeType) done = nullptr;
    FontLibrary functions{};
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

#if defined(__EMSCRIPTEN__)
// The browser build links FreeType into the program: there is nothing to load.
bool bind(Loaded& l) {
    FontLibrary& f = l.functions;
    l.init = &FT_Init_FreeType;
    l.done = &FT_Done_FreeType;
    f.openFace = &FT_Open_Face;
    f.doneFace = &FT_Done_Face;
    f.setCharSize = &FT_Set_Char_Size;
    f.charIndex = &FT_Get_Char_Index;
    f.loadGlyph = &FT_Load_Glyph;
    f.renderGlyph = &FT_Render_Glyph;
    f.mulFix = &FT_MulFix;
    return true;
}
#else
template <class F>
bool find(void* object, const char* name, F& into) {
    // F comes from the pointer's own declaration, so the cast gives the address the matching
    // signature.
    into = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    return into != nullptr;
}

bool bind(Loaded& l) {
    FontLibrary& f = l.functions;
    // The object outlives closeFontLibrary(), so a restart finds it here. The chain below stops at
    // the first function not found, leaving SDL's error for that one.
    if (!l.object) l.object = SDL_LoadObject("libfreetype.so.6");
    return l.object && find(l.object, "FT_Init_FreeType", l.init) &&
           find(l.object, "FT_Done_FreeType", l.done) &&
           find(l.object, "FT_Open_Face", f.openFace) &&
           find(l.object, "FT_Done_Face", f.doneFace) &&
           find(l.object, "FT_Set_Char_Size", f.setCharSize) &&
           find(l.object, "FT_Get_Char_Index", f.charIndex) &&
           find(l.object, "FT_Load_Glyph", f.loadGlyph) &&
           find(l.object, "FT_Render_Glyph", f.renderGlyph) &&
           find(l.object, "FT_MulFix", f.mulFix);
}
#endif

}  // namespace

const FontLibrary* fontLibrary() {
    Loaded& l = loaded();
    FontLibrary& f = l.functions;
    if (f.library) return &f;
    if (l.failed) return nullptr;
    bool ok = bind(l);
    if (ok && l.init(&f.library) != 0) {
        // FreeType does not report through SDL, so the reason is set here for callers that read
        // SDL_GetError().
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
    // After a close, the next call may try again even if an earlier one failed.
    l.failed = false;
}

}  // namespace sdl
