#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace sdl {

// Reads a PNG into a new ARGB8888 surface (straight alpha), the window's own order of
// channels; none when the file cannot be read, with the reason in `error`.
SDL_Surface* readPng(const std::filesystem::path& file, std::string& error);

// Writes `width` × `height` pixels, 4 bytes each (red, green, blue, alpha), rows from the top,
// as an RGBA PNG. False when it cannot, with the reason in `error`.
bool writePng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height,
              std::string& error);

}  // namespace sdl
