// Fonts found on the system by the font recipe, and text and emoji rendered from them.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "image.h"
#include "recipe.h"

typedef struct _TTF_Font TTF_Font;

// Safe to share between threads: every use of the font renderer is serialised.
class FontBook {
public:
    FontBook() = default;
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;
    ~FontBook();

    // Resolves every `font ROLE PATH…` step to its first existing path; false after printing
    // which role is missing, the paths tried and the package that provides it.
    bool load(const std::vector<Step>& steps);

    // Coverage of `text` in the font `role` at `size` px, grown by `outline` px (0 for none),
    // with its top-left corner at (0, 0); empty after printing why on failure.
    Mask text(const std::string& role, int size, const std::string& text, int outline = 0);

    // Width in pixels of `text` as laid out in one run (kerning included).
    int advance(const std::string& role, int size, const std::string& text);

    // A colour emoji (UTF-8, sequences allowed) at the font's own size, top-left at (0, 0);
    // empty after printing why when a code point is not in the font.
    Image emoji(const std::string& utf8);

private:
    TTF_Font* open(const std::string& role, int size);

    struct Role {
        std::string path;
        int fixedSize = 0;  // bitmap fonts only open at their own size
    };
    std::map<std::string, Role> roles_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    bool ttfStarted_ = false;
    std::mutex lock_;
};

// Splits UTF-8 text into its code points (invalid bytes are kept as themselves).
std::vector<char32_t> codePoints(const std::string& utf8);
// Encodes code points as UTF-8.
std::string toUtf8(const std::vector<char32_t>& cps);
