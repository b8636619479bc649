// Saving pictures as RGBA PNG files.
#pragma once

#include <string>

#include "image.h"

// Writes the picture (premultiplied inside, straight alpha in the file); false after printing why.
bool savePng(const Image& img, const std::string& path);
