#pragma once

#include <string>
#include <string_view>

// The word search's scene and what it keeps in the preference store.
namespace pairs::wordsearch {

inline constexpr const char* kScene = "Word Search";

// The category the scene opens with, its index + 1; 0 for the list of categories.
inline constexpr std::string_view kCategoryKey = "category";

// The next puzzle of a category: the index first ("0Word Search Level").
inline std::string levelKey(int category) {
    return std::to_string(category) + "Word Search Level";
}

}  // namespace pairs::wordsearch
