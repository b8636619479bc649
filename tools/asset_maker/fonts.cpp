/*
 * Finds font files for named roles and renders text to coverage masks and emoji to premultiplied
 * pictures. load starts SDL_ttf and fills the role table, so it has to run before text, advance or
 * emoji can find a font. Those three take the lock and then get a cached font handle from open.
 * Rendered surfaces are converted to one 32-bit layout by argb, read through eachPixel and freed
 * once copied into a grid.
 */
#include "fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

namespace {

// Takes ownership of `s` and frees it even when the conversion fails. A null from the renderer
// passes straight through, so callers test once for both failures.
SDL_Surface* argb(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return conv;
}

template <typename Fn>
void eachPixel(SDL_Surface* s, Fn fn) {
    SDL_LockSurface(s);
    for (int j = 0; j < s->h; ++j) {
        // Rows are stepped by pitch in bytes, since a surface may pad its rows beyond w * 4.
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + j * s->pitch);
        for (int i = 0; i < s->w; ++i) {
            Uint32 p = row[i];
            fn(i, j, (p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24);
        }
    }
    SDL_UnlockSurface(s);
}

}  // namespace

std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte tells how many continuation bytes follow, and 0x3F >> extra keeps its
        // payload bits. For E2 82 AC, extra is 2 and the lead gives 2; then 2 * 64 + 2 = 130 and
        // 130 * 64 + 44 = 0x20AC.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // A sequence cut off by the end of the text is not read past it; its lead byte becomes a
        // code point by itself.
        if (extra > 0 && i + extra >= s.size()) extra = 0;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

std::string toUtf8(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t c : cps) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Fonts must be closed before TTF_Quit shuts the library down, and TTF_Quit is called only if load
// got TTF_Init to succeed.
FontBook::~FontBook() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

bool FontBook::load(const std::vector<Step>& steps) {
    if (TTF_Init() != 0) {
        report("fonts", std::string("cannot start the font renderer: ") + TTF_GetError());
        return false;
    }
    ttfStarted_ = true;
    bool ok = true;
    for (const Step& s : steps) {
        if (s.op != "font" || s.args.size() < 2) {
            report(s.where, "expected: font ROLE PATH… [size=N] [package=NAME]");
            ok = false;
            // Carries on after a bad step, so one run reports every font problem.
            continue;
        }
        std::string tried;
        std::string found;
        for (size_t k = 1; k < s.args.size() && found.empty(); ++k) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(s.args[k], ec)) found = s.args[k];
            tried += "\n    " + s.args[k];
        }
        if (found.empty()) {
            std::string pkg = s.opts.count("package") ? s.opts.at("package") : "?";
            report(s.where, "font '" + s.args[0] + "' not found (Debian package " + pkg +
                                "); tried:" + tried);
            ok = false;
            continue;
        }
        Role r{found, s.opts.count("size") ? std::atoi(s.opts.at("size").c_str()) : 0};
        roles_[s.args[0]] = r;
    }
    return ok;
}

// The caller must already hold lock_: it guards open_ and is not recursive, so locking here again
// would deadlock. The returned font stays owned by the book.
TTF_Font* FontBook::open(const std::string& role, int size) {
    auto it = roles_.find(role);
    if (it == roles_.end()) {
        report("fonts", "no font with the role '" + role + "'");
        return nullptr;
    }
    // Replaced before the key is built, so every requested size of a fixed-size role shares one
    // handle.
    if (it->second.fixedSize) size = it->second.fixedSize;
    auto key = std::make_pair(role, size);
    auto found = open_.find(key);
    if (found != open_.end()) return found->second;
    TTF_Font* f = TTF_OpenFont(it->second.path.c_str(), size);
    if (!f) {
        report("fonts", "cannot open " + it->second.path + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open_[key] = f;
    return f;
}

Mask FontBook::text(const std::string& role, int size, const std::string& text, int outline) {
    std::lock_guard<std::mutex> hold(lock_);
    TTF_Font* f = open(role, size);
    if (!f || text.empty()) return {};
    TTF_SetFontOutline(f, outline);
    SDL_Surface* s = argb(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}));
    // The outline is a setting of the cached font, so it is reset before the next caller, such as
    // advance, uses the same handle.
    TTF_SetFontOutline(f, 0);
    if (!s) {
        report("fonts", "cannot render \"" + text + "\": " + TTF_GetError());
        return {};
    }
    Mask m(0, 0, s->w, s->h);
    eachPixel(s, [&](int i, int j, int, int, int, int a) { m.at(i, j) = a / 255.0f; });
    SDL_FreeSurface(s);
    return m;
}

int FontBook::advance(const std::string& role, int size, const std::string& text) {
    std::lock_guard<std::mutex> hold(lock_);
    TTF_Font* f = open(role, size);
    int w = 0, h = 0;
    if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
}

Image FontBook::emoji(const std::string& utf8) {
    std::lock_guard<std::mutex> hold(lock_);
    // Size 0 is only a placeholder: the emoji role is expected to bring its own size from the
    // recipe.
    TTF_Font* f = open("emoji", 0);
    if (!f) return {};
    for (char32_t cp : codePoints(utf8)) {
        // The zero-width joiner, the emoji variation selector and the skin tones U+1F3FB to
        // U+1F3FF modify their neighbours, so they are not required to have glyphs of their own.
        bool joiner = cp == 0x200D || cp == 0xFE0F || (cp >= 0x1F3FB && cp <= 0x1F3FF);
        if (!joiner && !TTF_GlyphIsProvided32(f, cp)) {
            char hex[16];
            SDL_snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            report("fonts", std::string("emoji ") + hex + " is not in the emoji font");
            return {};
        }
    }
    SDL_Surface* s = argb(TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!s) {
        report("fonts", std::string("cannot render an emoji: ") + TTF_GetError());
        return {};
    }
    Image img(0, 0, s->w, s->h);
    eachPixel(s, [&](int i, int j, int r, int g, int b, int a) {
        // Colour glyphs arrive premultiplied, as FreeType makes them.
        img.at(i, j) = Pixel{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    });
    SDL_FreeSurface(s);
    return img;
}
