#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace sdl {

struct PngRows::Reader {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string message;

    ~Reader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

namespace {

void keepMessage(png_structp png, png_const_charp message) {
    static_cast<std::string*>(png_get_error_ptr(png))->assign(message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports errors by jumping back here, so nothing with a destructor may live in these.
bool readHeader(png_structp png, png_infop info, std::FILE* file) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    return true;
}

bool readRow(png_structp png, png_bytep into) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, into, nullptr);
    return true;
}

}  // namespace

PngRows::PngRows() = default;
PngRows::~PngRows() = default;

bool PngRows::open(const std::filesystem::path& file, std::string& error) {
    reader_ = std::make_unique<Reader>();
    Reader& r = *reader_;
    r.file = std::fopen(file.string().c_str(), "rb");
    if (!r.file) {
        error = std::strerror(errno);
        return false;
    }
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r.message, keepMessage, ignoreWarning);
    r.info = r.png ? png_create_info_struct(r.png) : nullptr;
    if (!r.info) {
        error = "out of memory";
        return false;
    }
    if (!readHeader(r.png, r.info, r.file)) {
        error = r.message;
        return false;
    }
    if (png_get_color_type(r.png, r.info) != PNG_COLOR_TYPE_RGB_ALPHA ||
        png_get_bit_depth(r.png, r.info) != 8 ||
        png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE) {
        error = "not a plain 8-bit RGBA picture";
        return false;
    }
    // ARGB8888 is a 32-bit word: B, G, R, A in memory on little-endian machines.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
        png_set_bgr(r.png);
    else
        png_set_swap_alpha(r.png);
    png_read_update_info(r.png, r.info);
    width_ = static_cast<int>(png_get_image_width(r.png, r.info));
    height_ = static_cast<int>(png_get_image_height(r.png, r.info));
    first_ = next_ = 0;
    rows_.clear();
    return true;
}

const uint32_t* PngRows::row(int y, int keepFrom) {
    while (!rows_.empty() && first_ < keepFrom) {
        rows_.pop_front();
        ++first_;
    }
    if (rows_.empty()) first_ = next_;
    if (!reader_ || y < first_ || y >= height_) return nullptr;
    while (next_ <= y) {
        std::vector<uint32_t> line(static_cast<size_t>(width_));
        if (!readRow(reader_->png, reinterpret_cast<png_bytep>(line.data()))) {
            reader_.reset();
            rows_.clear();
            return nullptr;
        }
        // A row above the ones still wanted is read only to get past it.
        if (next_++ < keepFrom)
            first_ = next_;
        else
            rows_.push_back(std::move(line));
    }
    return rows_[static_cast<size_t>(y - first_)].data();
}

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
