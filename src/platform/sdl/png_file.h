#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/pixel_resample.h"

struct SDL_Surface;

namespace sdl {

// Reads a PNG into a new ARGB8888 surface (straight alpha), the window's own order of
// channels; none when the file cannot be read, with the reason in `error`.
SDL_Surface* readPng(const std::filesystem::path& file, std::string& error);

// A PNG read a row at a time as its rows are asked for, in the same ARGB8888 words readPng
// gives, holding only the rows still wanted. Only plain 8-bit RGBA files, as the game's own
// pictures are, can be read so; open() refuses others and readPng takes them whole.
class PngRows : public PixelRows {
public:
    PngRows();
    ~PngRows() override;
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    bool open(const std::filesystem::path& file, std::string& error);
    int width() const override { return width_; }
    int height() const override { return height_; }
    const uint32_t* row(int y, int keepFrom) override;
    bool readAhead(int y, int keepFrom, int most) override;

private:
    // Reads on towards row `y`, at most `most` rows; false when the file gives out.
    bool readTowards(int y, int keepFrom, int most);

    struct Reader;
    std::unique_ptr<Reader> reader_;
    int width_ = 0, height_ = 0;
    int next_ = 0;   // the next row the file gives
    int first_ = 0;  // the index of rows_.front()
    std::deque<std::vector<uint32_t>> rows_;
};

// A PNG decoded into a surface of its own as its rows are asked for or read ahead, a few at a
// time if need be; rows once decoded stay, so that a picture cut in many parts is read once.
// Plain 8-bit RGBA files only, as PngRows.
class PngPicture : public PixelRows {
public:
    PngPicture() = default;
    ~PngPicture() override;
    PngPicture(const PngPicture&) = delete;
    PngPicture& operator=(const PngPicture&) = delete;

    bool open(const std::filesystem::path& file, std::string& error);
    int width() const override { return rows_.width(); }
    int height() const override { return rows_.height(); }
    const uint32_t* row(int y, int keepFrom) override;
    bool readAhead(int y, int keepFrom, int most) override;
    bool complete() const { return surface_ && decoded_ >= height(); }
    bool failed() const { return failed_; }
    // The pixels once every row is decoded, a reference of the caller's own, which
    // SDL_FreeSurface() lets go; none before.
    SDL_Surface* takeSurface();

private:
    PngRows rows_;
    SDL_Surface* surface_ = nullptr;
    int decoded_ = 0;
    bool failed_ = false;
};

// Writes `width` × `height` pixels, 4 bytes each (red, green, blue, alpha), rows from the top,
// as an RGBA PNG. False when it cannot, with the reason in `error`.
bool writePng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height,
              std::string& error);

}  // namespace sdl
