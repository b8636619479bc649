#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <png.h>

#include <cstring>

namespace sdl {

SDL_Surface* readPng(const std::filesystem::path& file, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.string().c_str())) {
        error = image.message;
        return nullptr;
    }
    // ARGB8888 is a 32-bit word: B, G, R, A in memory on little-endian machines.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                          static_cast<int>(image.height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        error = image.message;
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool writePng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height,
              std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.string().c_str(), 0, rgba, width * 4, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}

}  // namespace sdl
