#include "png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <mutex>

#include "recipe.h"

bool savePng(const Image& img, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        report(path, std::string("cannot make a surface: ") + SDL_GetError());
        return false;
    }
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (int j = 0; j < img.h; ++j) {
        Uint8* row = static_cast<Uint8*>(s->pixels) + j * s->pitch;
        for (int i = 0; i < img.w; ++i) {
            Pixel p = img.at(i, j);
            float k = p.a > 1e-6f ? 1 / p.a : 0;
            Uint8* out = row + 4 * i;
            out[0] = byte(p.r * k);
            out[1] = byte(p.g * k);
            out[2] = byte(p.b * k);
            out[3] = byte(p.a);
        }
    }
    // SDL_image starts its PNG writer lazily and not thread-safely: one save at a time. The
    // picture is written beside its place and renamed in, so a failed run leaves no half file.
    static std::mutex saving;
    std::string part = path + ".part";
    bool ok;
    {
        std::lock_guard<std::mutex> hold(saving);
        ok = IMG_SavePNG(s, part.c_str()) == 0;
    }
    if (!ok) report(path, std::string("cannot save: ") + IMG_GetError());
    if (ok && std::rename(part.c_str(), path.c_str()) != 0) {
        report(path, "cannot move the saved picture into place");
        ok = false;
    }
    if (!ok) std::remove(part.c_str());
    SDL_FreeSurface(s);
    return ok;
}
