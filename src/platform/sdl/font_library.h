#pragma once

#include <SDL_ttf.h>

namespace sdl {

// SDL2_ttf, loaded when the first font is opened rather than at process start: with FreeType,
// HarfBuzz and GLib under it, it is eight of the libraries the game loads, and the window can
// be shown before any of them is needed.
struct FontLibrary {
    decltype(&TTF_Init) init;
    decltype(&TTF_Quit) quit;
    decltype(&TTF_OpenFont) openFont;
    decltype(&TTF_CloseFont) closeFont;
    decltype(&TTF_SetFontSize) setFontSize;
    decltype(&TTF_SizeUTF8) sizeUtf8;
    decltype(&TTF_FontLineSkip) fontLineSkip;
    decltype(&TTF_FontHeight) fontHeight;
    decltype(&TTF_RenderUTF8_Blended) renderUtf8Blended;
    decltype(&TTF_GlyphIsProvided32) glyphIsProvided32;
};

// The library, loaded and started on the first call; none (SDL_GetError() says why) when it
// cannot be.
const FontLibrary* fontLibrary();
// Stops it, if it was started.
void closeFontLibrary();

}  // namespace sdl
