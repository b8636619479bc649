#pragma once

#include <string>
#include <string_view>

// The word search's scene and what it keeps in the preference store.
namespace pairs::wordsearch {

inline constexpr const char* kScene = "Word Search";

// The category the scene opens with, its index + 1; 0 for the list of categories. Read once:
// the scene clears it, so a later visit opens the list again.
inline constexpr std::string_view kCategoryKey = "category";

// The category whose unfinished level was played last, its index + 1; 0 for none.
inline constexpr std::string_view kLastGameKey = "Word Search Last Game";

// The next puzzle of a category: the index first ("0Word Search Level").
inline std::string levelKey(int category) {
    return std::to_string(category) + "Word Search Level";
}

// 1 once the category's last level has been finished.
inline std::string finishedKey(int category) {
    return std::to_string(category) + "Word Search Finished";
}

// A category's unfinished level as it stands: its grid, words and bars.
inline std::string gameKey(int category) {
    return std::to_string(category) + "Word Search Game";
}

// The best time, in seconds, of one level of a category.
inline std::string bestTimeKey(int category, int level) {
    return std::to_string(category) + "Word Search Best " + std::to_string(level);
}

// Hints taken in every word search played.
inline constexpr std::string_view kHintsKey = "Word Search Hints";
// Set once the player saw how the word search plays.
inline constexpr std::string_view kHelpSeenKey = "Word Search Help Seen";

}  // namespace pairs::wordsearch
