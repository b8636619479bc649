/*
 * Reads PNG files into 32-bit ARGB pixels, either whole or a few rows at a time, and writes RGBA
 * pixels back out. PngRows drives libpng's row reader and holds just a window of decoded rows,
 * while PngPicture pulls those rows one by one into an SDL surface it keeps, so that earlier rows
 * stay readable. Both need a successful open() first, and a decoding failure ends the reading for
 * good. readPng() and writePng() go through libpng's simplified png_image interface instead and
 * share no state with the classes.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/sdl/fresh_pages.h"

namespace sdl {

// Owns the file and libpng's structures, so dropping it releases whatever a half-finished open()
// had acquired. libpng holds a pointer to `message`, so a Reader must stay at one address while
// `png` lives.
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

// The error pointer is the Reader's `message`. libpng requires an error handler not to return,
// hence the jump, which makes the setjmp() of the function then reading return 1.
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

// Sets the jump point anew, because the one readHeader() set died when that function returned. The
// row buffer belongs to the caller, where a jump cannot skip its destructor.
bool readRow(png_structp png, png_bytep into) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, into, nullptr);
    return true;
}

}  // namespace

// Defined here, where Reader is a complete type, as the owning pointer needs that to delete it.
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
    // Rows are decoded into buffers of one 32-bit word per pixel, and each is read once, in order.
    // Other colour types or depths would not fit that, and interlaced files need several passes
    // over the picture.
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
    // Must follow the channel-order settings and precede the first row, so that libpng applies
    // them to what it delivers.
    png_read_update_info(r.png, r.info);
    width_ = static_cast<int>(png_get_image_width(r.png, r.info));
    height_ = static_cast<int>(png_get_image_height(r.png, r.info));
    first_ = next_ = 0;
    rows_.clear();
    return true;
}

// Keeps `rows_` holding rows first_ to next_ - 1. With rows 3 and 4 held, y = 7 and keepFrom = 6,
// both are dropped, row 5 is decoded and discarded, and 6 and 7 are kept, leaving first_ = 6 and
// next_ = 8. Discarded rows count towards `most` too. False means the decoder failed, and the
// reader is then gone.
bool PngRows::readTowards(int y, int keepFrom, int most) {
    if (!reader_) return false;
    while (!rows_.empty() && first_ < keepFrom) {
        rows_.pop_front();
        ++first_;
    }
    if (rows_.empty()) first_ = next_;
    for (; next_ <= y && next_ < height_ && most > 0; --most) {
        std::vector<uint32_t> line(static_cast<size_t>(width_));
        if (!readRow(reader_->png, reinterpret_cast<png_bytep>(line.data()))) {
            reader_.reset();
            rows_.clear();
            return false;
        }
        // A row above the ones still wanted is read only to get past it.
        if (next_++ < keepFrom)
            first_ = next_;
        else
            rows_.push_back(std::move(line));
    }
    return true;
}

const uint32_t* PngRows::row(int y, int keepFrom) {
    if (!reader_ || y >= height_) return nullptr;
    // A limit of height_ cannot run out before row `y` is reached, so this call decodes all the
    // way.
    if (!readTowards(y, keepFrom, height_)) return nullptr;
    if (y < first_) return nullptr;
    return rows_[static_cast<size_t>(y - first_)].data();
}

// Also true after a failure or past the last row, so a caller waiting for the row stops; row()
// then returns null.
bool PngRows::readAhead(int y, int keepFrom, int most) {
    if (!reader_ || y >= height_) return true;
    return !readTowards(y, keepFrom, most) || next_ > y;
}

PngPicture::~PngPicture() {
    if (surface_) SDL_FreeSurface(surface_);
}

bool PngPicture::open(const std::filesystem::path& file, std::string& error) {
    if (!rows_.open(file, error)) return false;
    // Left as it comes, SDL's to free: each row is written once decoded, and clearing a large
    // picture's pixels would cost their every page in the frame that opens it.
    void* pixels = sdlMallocUnpopulated(static_cast<size_t>(width()) * height() * 4);
    surface_ = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, width(), height(), 32,
                                                           width() * 4, SDL_PIXELFORMAT_ARGB8888)
                      : nullptr;
    if (!surface_) {
        SDL_free(pixels);
        error = pixels ? SDL_GetError() : "out of memory";
        return false;
    }
    // With this flag set SDL would leave the pixels alone when freeing the surface; cleared,
    // SDL_FreeSurface() frees them too.
    surface_->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
    decoded_ = 0;
    return true;
}

bool PngPicture::readAhead(int y, int, int most) {
    if (!surface_ || failed_) return true;
    // The rows this call decodes come in as one block rather than a page at a time.
    const int last = std::min({y + 1, height(), decoded_ + std::max(0, most)});
    if (last > decoded_)
        populatePages(static_cast<uint8_t*>(surface_->pixels) +
                          static_cast<size_t>(decoded_) * surface_->pitch,
                      static_cast<size_t>(last - decoded_) * surface_->pitch);
    for (; decoded_ <= y && decoded_ < height() && most > 0; --most, ++decoded_) {
        // Passing the row as its own keepFrom makes PngRows drop the one before, so it holds a
        // single row while the surface gathers them all.
        const uint32_t* line = rows_.row(decoded_, decoded_);
        if (!line) {
            failed_ = true;
            return true;
        }
        std::memcpy(static_cast<uint8_t*>(surface_->pixels) +
                        static_cast<size_t>(decoded_) * surface_->pitch,
                    line, static_cast<size_t>(width()) * 4);
    }
    return decoded_ > y;
}

const uint32_t* PngPicture::row(int y, int) {
    if (y < 0 || y >= height()) return nullptr;
    readAhead(y, 0, height());
    if (failed_ || y >= decoded_) return nullptr;
    return reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                             static_cast<size_t>(y) * surface_->pitch);
}

// The surface is shared, not copied: the added reference is the caller's to release with
// SDL_FreeSurface(), and the pixels outlive this picture until then.
SDL_Surface* PngPicture::takeSurface() {
    if (!complete() || failed_) return nullptr;
    ++surface_->refcount;
    return surface_;
}

SDL_Surface* readPng(const std::filesystem::path& file, std::string& error) {
    png_image image;
    // libpng expects the structure zeroed, with its version set, before the first call on it.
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
        // Needed on this path alone, since png_image_finish_read() releases the read state itself,
        // whether it succeeds or fails.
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

// `rgba` is bytes in R, G, B, A order on any machine, not ARGB words, with rows packed width * 4
// bytes apart.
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
