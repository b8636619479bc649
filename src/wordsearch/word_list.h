#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/services.h"

namespace pairs {

// A list this large is no hand-written word list; reading stops before splitting it.
inline constexpr size_t kMaxWordListBytes = 256 * 1024;

// A category's words as read from its packaged text.
struct WordList {
    std::vector<std::u32string> words;  // in text order
    std::string problem;                // why the list is unusable ("Word list 'x' is empty")
};

// The words of the text called `name` (none: the text is missing). Words are separated by
// single spaces; line breaks stay inside words, except the one line break that ends the file.
// Empty pieces (two spaces in a row) are skipped. A missing, empty, non-UTF-8 or oversized
// text gives no words and a one-line problem naming the list.
WordList readWordList(std::string_view name, const std::optional<std::string>& text);

// The problem line of a list past kMaxWordListBytes; `bytes` none when the size is unknown
// (a device or a pipe, read only as far as the cap).
std::string tooLargeProblem(std::string_view name, std::optional<size_t> bytes);

// Draws `count` words from `pool`: each draw takes a uniform index into what is left and
// removes that word; words that lay more than `maxLength` letters in a grid of `alphabet`
// (gridLetters; with no alphabet, the words as they are) are dropped without using up a
// slot. None when the pool runs dry first. The chosen words keep the order they were drawn in.
std::optional<std::vector<std::u32string>> drawWords(const std::vector<std::u32string>& pool,
                                                     int32_t count, int32_t maxLength,
                                                     engine::Random& random,
                                                     std::u32string_view alphabet = {});

// The error line for a category whose text has too few words that fit.
std::string notEnoughWordsMessage(std::string_view categoryName, int32_t numberOfWords,
                                  int32_t maxLength);

}  // namespace pairs
