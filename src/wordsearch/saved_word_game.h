#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An unfinished word-search level as the store keeps it, so that it comes back as it was.
namespace pairs {

struct SavedWord {
    std::u32string word;
    int32_t startPosition = 0;
    int32_t endPosition = 0;
    bool found = false;
};

struct SavedBar {
    int32_t startPosition = 0;
    int32_t endPosition = 0;
    float red = 0, green = 0, blue = 0, alpha = 0;
};

struct SavedWordGame {
    int32_t level = 0;
    int32_t size = 0;
    std::u32string letters;  // size × size, in cell-index order
    std::vector<SavedWord> words;
    std::vector<SavedBar> bars;  // oldest first
    float seconds = 0;           // time played so far
};

// Text, one record a line; words never hold tabs or line breaks of their own here.
std::string encodeSavedGame(const SavedWordGame& game);
// None for text that is not a whole, consistent saved game (cells, words and bars in the grid).
std::optional<SavedWordGame> decodeSavedGame(std::string_view text);

}  // namespace pairs
