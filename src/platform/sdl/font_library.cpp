#include "platform/sdl/font_library.h"

#include <SDL.h>

namespace sdl {
namespace {

struct Loaded {
    void* object = nullptr;
    bool started = false;
    bool failed = false;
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
    if (l.started) return &l.functions;
    if (l.failed) return nullptr;
    if (!l.object) l.object = SDL_LoadObject("libSDL2_ttf-2.0.so.0");
    FontLibrary& f = l.functions;
    bool ok = l.object && find(l.object, "TTF_Init", f.init) &&
              find(l.object, "TTF_Quit", f.quit) && find(l.object, "TTF_OpenFont", f.openFont) &&
              find(l.object, "TTF_CloseFont", f.closeFont) &&
              find(l.object, "TTF_SetFontSize", f.setFontSize) &&
              find(l.object, "TTF_SizeUTF8", f.sizeUtf8) &&
              find(l.object, "TTF_FontLineSkip", f.fontLineSkip) &&
              find(l.object, "TTF_FontHeight", f.fontHeight) &&
              find(l.object, "TTF_RenderUTF8_Blended", f.renderUtf8Blended) &&
              find(l.object, "TTF_GlyphIsProvided32", f.glyphIsProvided32) && f.init() == 0;
    if (!ok) {
        l.failed = true;
        return nullptr;
    }
    l.started = true;
    return &f;
}

void closeFontLibrary() {
    Loaded& l = loaded();
    if (l.started) l.functions.quit();
    // The library stays loaded: starting it again is cheap, loading it again is not.
    l.started = false;
    l.failed = false;
}

}  // namespace sdl
