/*
 * Converts a floating-point picture to 8-bit RGBA and saves it through libpng's simplified write
 * interface, reporting a failed write or rename and removing the partial file.
 */
#include "png.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "recipe.h"

bool savePng(const Image& img, const std::string& path) {
    // Clamping first keeps values outside 0 to 1 from wrapping round in the 8-bit result.
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    std::vector<uint8_t> rgba(static_cast<size_t>(img.w) * img.h * 4);
    for (int j = 0; j < img.h; ++j) {
        for (int i = 0; i < img.w; ++i) {
            Pixel p = img.at(i, j);
            // Divides the alpha back out: red 0.25 at alpha 0.5 is stored as 0.5, or 128. Nearly
            // transparent pixels become black instead of dividing by zero.
            float k = p.a > 1e-6f ? 1 / p.a : 0;
            uint8_t* out = &rgba[(static_cast<size_t>(j) * img.w + i) * 4];
            out[0] = byte(p.r * k);
            out[1] = byte(p.g * k);
            out[2] = byte(p.b * k);
            out[3] = byte(p.a);
        }
    }
    // The picture is written beside its place and renamed in, so a failed run leaves no half
    // file.
    std::string part = path + ".part";
    png_image image;
    // libpng expects the structure zeroed, with its version set, before the write call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(img.w);
    image.height = static_cast<png_uint_32>(img.h);
    image.format = PNG_FORMAT_RGBA;
    bool ok = png_image_write_to_file(&image, part.c_str(), 0, rgba.data(), img.w * 4, nullptr);
    if (!ok) report(path, std::string("cannot save: ") + image.message);
    if (ok && std::rename(part.c_str(), path.c_str()) != 0) {
        report(path, "cannot move the saved picture into place");
        ok = false;
    }
    if (!ok) std::remove(part.c_str());
    return ok;
}
